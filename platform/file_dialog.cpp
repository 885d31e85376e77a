#include "platform/file_dialog.h"

#include <QLineEdit>

namespace {

// "label|pattern|…" as Qt's "label (pattern)" entries. The dialog hides the
// appended patterns, so each entry reads exactly as its label.
QStringList NameFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        entries << parts[i] + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')');
    return entries;
}

}  // namespace

TFileDialog::TFileDialog(QWidget* owner, Purpose purpose, const QString& filter)
    : dialog_(owner), nameFilters_(NameFilters(filter))
{
    dialog_.setOption(QFileDialog::DontUseNativeDialog);
    dialog_.setOption(QFileDialog::HideNameFilterDetails);
    dialog_.setNameFilters(nameFilters_);
    dialog_.setFileMode(QFileDialog::AnyFile);
    if (purpose == Purpose::Save) {
        dialog_.setAcceptMode(QFileDialog::AcceptSave);
        dialog_.setOption(QFileDialog::DontConfirmOverwrite);
    }
}

void NameDialog::accept()
{
    if (const auto* nameField = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        typedName = nameField->text();
    QFileDialog::accept();
}

bool TFileDialog::Execute()
{
    if (!FileName.isEmpty())
        dialog_.selectFile(FileName);
    dialog_.selectNameFilter(nameFilters_.value(FilterIndex - 1));
    if (dialog_.exec() != QDialog::Accepted || dialog_.selectedFiles().isEmpty())
        return false;
    FileName = dialog_.selectedFiles().front();
    // One name is asked for, so a typed name with quotes is taken whole.
    if (dialog_.typedName.contains(QLatin1Char('"')))
        FileName = dialog_.directory().absoluteFilePath(dialog_.typedName);
    // The dialog names the selected entry by its label alone.
    const QString selected = dialog_.selectedNameFilter();
    for (qsizetype i = 0; i < nameFilters_.size(); ++i)
        if (nameFilters_[i] == selected || nameFilters_[i].startsWith(selected + QStringLiteral(" (")))
            FilterIndex = static_cast<int>(i) + 1;
    return true;
}
