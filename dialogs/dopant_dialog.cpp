/*
 * Fills a list with the dopants that DopantsOf gives for the material text, and tags each item
 * with its index into dopantTable. When the dialog is accepted, the selected item becomes a
 * DopantChosen signal. Material headings are inserted only when the whole table is listed. The
 * dialog deletes itself on close.
 */
#include "dialogs/dopant_dialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <iterator>

namespace {

// This is the role under which each dopant item stores its dopantTable index. Heading items store
// nothing under it.
constexpr int DopantRole = Qt::UserRole;

void AddHeading(QListWidget* list, int materialCode)
{
    auto* heading = new QListWidgetItem(QString::fromStdString(DopantMaterialName(materialCode)), list);
    // The flags leave a heading enabled but not selectable, so it can neither be chosen nor open
    // OK.
    heading->setFlags(Qt::ItemIsEnabled);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
}

}  // namespace

DopantDialog::DopantDialog(const QString& material, QWidget* parent) : QDialog(parent), List(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("ドーパントを選ぶ"));
    setAttribute(Qt::WA_DeleteOnClose);
    const std::vector<const Dopant*> dopants = DopantsOf(material.toStdString());
    // The whole table stands for no material named: under material headings.
    const bool grouped = dopants.size() == std::size(dopantTable);
    int group = 0;
    for (const Dopant* dopant : dopants) {
        // A heading is added before each run of dopants whose material code differs from the
        // previous one. `group` starts at 0.
        if (grouped && dopant->materialCode != group)
            AddHeading(List, group = dopant->materialCode);
        auto* item = new QListWidgetItem(QString::fromStdString(DopantLabel(*dopant)), List);
        // The pointer difference is the dopant's index in dopantTable. The accepted handler reads
        // it back to find the dopant.
        item->setData(DopantRole, QVariant::fromValue(static_cast<int>(dopant - dopantTable)));
        item->setToolTip(QString::fromUtf8(dopant->source));
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setEnabled(false);
    connect(List, &QListWidget::itemSelectionChanged, this,
            [this, ok] { ok->setEnabled(!List->selectedItems().isEmpty()); });
    connect(List, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // Activating a heading does nothing. Only a selectable dopant item accepts the dialog.
        if (item->flags() & Qt::ItemIsSelectable)
            accept();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(this, &QDialog::accepted, this, [this] {
        const QList<QListWidgetItem*> chosen = List->selectedItems();
        // The signal is emitted after accept, for the first selected item.
        if (!chosen.isEmpty())
            emit DopantChosen(dopantTable[chosen.front()->data(DopantRole).toInt()]);
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(List);
    layout->addWidget(buttons);
    resize(320, 360);
}
