#pragma once
// The dialog that picks a dopant by name: the dopants of one material, or of
// all materials under their names, each with its ionisation energy.

#include <QDialog>

#include "core/dopant_table.h"

class QListWidget;

class DopantDialog : public QDialog {
    Q_OBJECT

public:
    // Lists the dopants of the material that the material box text
    // `material` names (all of them when it names none); OK is open only
    // while a dopant is chosen.
    DopantDialog(const QString& material, QWidget* parent);

    QListWidget* List;

signals:
    void DopantChosen(const Dopant& dopant);
};
