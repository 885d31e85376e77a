/*
 * Wraps Qt's widget file dialog for the forms. The "label|pattern" filter string becomes Qt name
 * filters once, in the constructor, while the dialog itself is built on the first Execute. A proxy
 * model rewrites sizes and dates in the default locale. Execute passes the last accepted name and
 * 1-based filter entry in, then reads them back after acceptance, with NameDialog's record of the
 * typed name letting a quoted name be taken whole.
 */
#include "platform/file_dialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QLineEdit>

namespace {

// "label|pattern|…" as Qt's "label (pattern)" entries. The dialog hides the
// appended patterns, so each entry reads exactly as its label.
QStringList NameFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // Parts are taken two at a time and a trailing label without a pattern is dropped, so
    // "CSV|*.csv|All|*" gives "CSV (*.csv)" and "All (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        entries << parts[i] + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')');
    return entries;
}

// The dialog's file list writes sizes and dates in the system's locale;
// this writes them in the program's, which is Japanese.
class LocalSizesAndDates : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Only display text over a file system model is rewritten; every other role passes
        // through.
        if (role != Qt::DisplayRole || !files)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        // Folders keep the source's text in the size column.
        if (index.column() == sizeColumn && !files->isDir(file))
            return QLocale().formattedDataSize(files->size(file));
        if (index.column() == dateColumn)
            return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }

private:
    // QFileSystemModel's columns: 0 name, 1 size, 2 type, 3 date modified.
    static constexpr int sizeColumn = 1;
    static constexpr int dateColumn = 3;
};

}  // namespace

TFileDialog::TFileDialog(QWidget* owner, Purpose purpose, const QString& filter)
    : owner_(owner), purpose_(purpose), nameFilters_(NameFilters(filter))
{
}

TFileDialog::~TFileDialog() = default;

NameDialog& TFileDialog::Dialog()
{
    if (dialog_)
        return *dialog_;
    dialog_ = std::make_unique<NameDialog>(owner_);
    // The proxy model, and the name field that accept looks up, exist only in Qt's widget dialog.
    dialog_->setOption(QFileDialog::DontUseNativeDialog);
    dialog_->setOption(QFileDialog::HideNameFilterDetails);
    dialog_->setProxyModel(new LocalSizesAndDates(dialog_.get()));
    dialog_->setNameFilters(nameFilters_);
    dialog_->setFileMode(QFileDialog::AnyFile);
    if (purpose_ == Purpose::Save) {
        dialog_->setAcceptMode(QFileDialog::AcceptSave);
        dialog_->setOption(QFileDialog::DontConfirmOverwrite);
    }
    return *dialog_;
}

void NameDialog::accept()
{
    // The field is found by the object name Qt gives it inside the widget dialog.
    if (const auto* nameField = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        typedName = nameField->text();
    QFileDialog::accept();
}

void NameDialog::done(int result)
{
    QFileDialog::done(result);
    // Each completer's popup is hidden after the dialog has closed.
    for (const QCompleter* completer : findChildren<QCompleter*>())
        completer->popup()->hide();
}

bool TFileDialog::Execute()
{
    NameDialog& dialog = Dialog();
    if (!FileName.isEmpty())
        dialog.selectFile(FileName);
    // FilterIndex is 1-based; for an index out of range, value() gives an empty string instead of
    // failing.
    dialog.selectNameFilter(nameFilters_.value(FilterIndex - 1));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FileName = dialog.selectedFiles().front();
    // One name is asked for, so a typed name with quotes is taken whole.
    if (dialog.typedName.contains(QLatin1Char('"')))
        FileName = dialog.directory().absoluteFilePath(dialog.typedName);
    // The dialog names the selected entry by its label alone.
    const QString selected = dialog.selectedNameFilter();
    for (qsizetype i = 0; i < nameFilters_.size(); ++i)
        if (nameFilters_[i] == selected || nameFilters_[i].startsWith(selected + QStringLiteral(" (")))
            FilterIndex = static_cast<int>(i) + 1;
    return true;
}

QString WithExtension(const QString& fileName, const QString& extension)
{
    // "book.CSV" with ".csv" stays as it is; "book" becomes "book.csv".
    return fileName.endsWith(extension, Qt::CaseInsensitive) ? fileName : fileName + extension;
}
