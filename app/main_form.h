#pragma once
// The main window: parameter fields on the left, run button below them,
// charts and report on the right, status bar along the bottom.

#include <QMainWindow>

#include <memory>

#include "model/carrier_model.h"
#include "sweep/Unit1.h"
#include "sweep/run_control.h"
#include "sweep/run_parameters.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableWidget;

// Nd and Na of the most recent run.
struct Doping {
    double Nd = 0;
    double Na = 0;
};

class TForm1 : public QMainWindow, private SweepPublisher {
    Q_OBJECT

public:
    TForm1();
    ~TForm1() override;

    QTabWidget* PageControl2;
    QWidget* TabSheet4;
    QWidget* TabSheet5;
    QWidget* Panel1;
    QWidget* GroupBox1;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit7;
    QLineEdit* Edit8;
    QLineEdit* Edit9;
    QLineEdit* Edit10;
    QLineEdit* Edit11;
    QLineEdit* Edit12;
    QLineEdit* Edit13;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button5;
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QWidget* TabSheet3;
    QWidget* TabSheet6;
    QTableWidget* StringGrid1;
    QStatusBar* StatusBar1;
    QPlainTextEdit* Memo1;

    Doping LastRunDoping;

    RunState RunStatus() const { return runControl_->State(); }
    QString StatusText() const;

    void Button2Click();
    void Button3Click();
    void Button5Click();
    void FormActivate();

protected:
    bool event(QEvent* event) override;

private:
    void CreateParameterPages(QWidget* client);
    void CreateRunButtons(QWidget* client);
    void CreateResultPages(QWidget* client);
    void CreateStatusBar();

    ParameterTexts FieldTexts() const;
    void SetStatusText(const QString& text);

    void PublishPoint(int ordinal, const SweepPoint& point) override;
    void PublishEnd() override;

    QLabel* statusPanel_;
    std::unique_ptr<RunControl> runControl_;
};

extern TForm1* Form1;
