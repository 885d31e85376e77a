#pragma once
// The band diagram of one point: the band edges Ec and Ev, the donor and
// acceptor levels (dashed, only for a dopant present), the intrinsic level
// Ei and the Fermi level EF, as labelled horizontal lines over an energy
// axis in eV.

#include <QWidget>

#include <optional>

#include "core/energy_levels.h"

class BandDiagram : public QWidget {
public:
    explicit BandDiagram(QWidget* parent);

    // The levels to draw and which dopant levels the run has; none draws
    // the empty axis.
    void Show(const EnergyLevels& levels, bool donors, bool acceptors);
    void Clear();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<EnergyLevels> levels_;
    bool donors_ = false;
    bool acceptors_ = false;
};
