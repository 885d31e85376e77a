#pragma once
// The energy levels picture: the band diagram of one point (the band edges
// Ec and Ev, the donor and acceptor levels, dashed, only for a dopant
// present, the intrinsic level Ei and the Fermi level EF, as labelled
// horizontal lines over an energy axis in eV) and the values there beside
// it, filling the widget, laid out by LayOutBandDiagram.

#include <QFont>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

#include "core/band_diagram_layout.h"

// `font` `factor` times as large, in pixels so that it draws alike on every
// device (a point-sized font counted at 96 dpi).
QFont ScaledFont(QFont font, double factor);

class BandDiagram : public QWidget {
public:
    explicit BandDiagram(QWidget* parent);

    // The levels to draw and the values beside them; none draws the empty
    // axis.
    void Show(const ShownLevels& shown, std::vector<std::string> values);
    void Clear();
    const std::vector<std::string>& Values() const { return values_; }

    // Fonts, lines and margins `factor` times as at the design size.
    void SetScale(double factor);

    // Draws the picture as it shows now on white, scaled from the widget's
    // size to fill `target` of `device`; false when the device cannot be
    // painted on.
    bool Render(QPaintDevice& device, const QRectF& target) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Paint(QPainter& painter) const;

    std::optional<ShownLevels> shown_;
    std::vector<std::string> values_;
    double scale_ = 1;
};
