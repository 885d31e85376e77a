#pragma once
// The file open and save dialogs as the forms use them: a filter given as
// "label|pattern|label|pattern…", the 1-based filter entry, and the name last
// accepted, which a dismissal leaves as it was. The Qt dialog is built when
// it is first shown, so creating the forms never lists the working folder.

#include <QFileDialog>
#include <QString>
#include <QStringList>

#include <memory>

// Qt's file dialog, remembering the name typed when it was accepted: the
// dialog reads quotes in a typed name as a list of names ("a" "b"), and may
// replace the typed text by a selection in its list.
class NameDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    void accept() override;
    // Closes with the name field's completion list, a window of its own that
    // would otherwise stay on the screen over the main window.
    void done(int result) override;

    QString typedName;
};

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
    NameDialog& Dialog();

    QWidget* owner_;
    Purpose purpose_;
    QStringList nameFilters_;
    std::unique_ptr<NameDialog> dialog_;
};

// `fileName` with `extension` (".csv") appended, unless it ends in it
// already in any case.
QString WithExtension(const QString& fileName, const QString& extension);
