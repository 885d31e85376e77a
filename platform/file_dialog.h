#pragma once
// The file open and save dialogs as the forms use them: a filter given as
// "label|pattern|label|pattern…", the 1-based filter entry, and the name last
// accepted, which a dismissal leaves as it was. The Qt dialog is built when
// it is first shown, so creating the forms never lists the working folder.

#include <QString>
#include <QStringList>

#include <memory>

class QFileDialog;
class QWidget;

class TFileDialog {
public:
    enum class Purpose { Open, Save };

    TFileDialog(QWidget* owner, Purpose purpose, const QString& filter);
    ~TFileDialog();

    // Shows the dialog modally, offering the name and entry last accepted;
    // true when the user accepts.
    bool Execute();

    QString FileName;     // the name last accepted, as a full path; empty before
    int FilterIndex = 1;  // the entry selected at the last acceptance

private:
    QFileDialog& Dialog();

    QWidget* owner_;
    Purpose purpose_;
    QStringList nameFilters_;
    std::unique_ptr<QFileDialog> dialog_;
};
