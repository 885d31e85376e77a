#pragma once
// The file open and save dialogs as the forms use them: a filter given as
// "label|pattern|label|pattern…", the 1-based filter entry, and the name last
// accepted, which a dismissal leaves as it was.

#include <QFileDialog>
#include <QString>
#include <QStringList>

class TFileDialog {
public:
    enum class Purpose { Open, Save };

    TFileDialog(QWidget* owner, Purpose purpose, const QString& filter);

    // Shows the dialog modally, offering the name and entry last accepted;
    // true when the user accepts.
    bool Execute();

    QString FileName;     // the name last accepted, as a full path; empty before
    int FilterIndex = 1;  // the entry selected at the last acceptance

    QFileDialog& Dialog() { return dialog_; }

private:
    QFileDialog dialog_;
    QStringList nameFilters_;
};
