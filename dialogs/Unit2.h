#pragma once
// The About dialog: picture, program name and version, and an O.K. button
// that puts the dialog away.

#include <QWidget>

class QLabel;
class QPushButton;

class TForm2 : public QWidget {
    Q_OBJECT

public:
    TForm2();
    ~TForm2() override;

    QLabel* Image1;
    QLabel* Label1;
    QLabel* Label5;
    QPushButton* Button1;

    // Hides the dialog; it keeps its window until the program ends.
    void Button1Click();
};

extern TForm2* Form2;
