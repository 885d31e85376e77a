/*
 * Keeps, for each curve, one extra graph that draws only markers at the points marked on it, found
 * in a map by the curve's address. Add creates that graph on first use with the current shape and
 * note, and restyles it when SetStyle has changed them since. Copy builds a second graph over a
 * kept copy from the first one's points. The extra graph holds a reference to its curve and reads
 * it on every draw, so Remove must be called while the curve still exists.
 */
#include "chart/point_marks.h"

#include <qcustomplot.h>

namespace {

// A ring is drawn as a circle and any other shape as a cross, 7 pixels across, with a 1-pixel pen
// and no fill.
QCPScatterStyle ScatterStyle(MarkShape shape, const QColor& color)
{
    const QCPScatterStyle::ScatterShape drawn = shape == MarkShape::Ring ? QCPScatterStyle::ssCircle
                                                                         : QCPScatterStyle::ssCross;
    return QCPScatterStyle(drawn, QPen(color, 1), Qt::NoBrush, 7);
}

}  // namespace

// The marks of one curve: points without a line, drawn while the curve is.
class PointMarks::MarkGraph : public QCPGraph {
public:
    // It shares the curve's axes and layer, so the marks pan, zoom and stack with it; no line
    // style and no pen leave only the markers.
    MarkGraph(const QCPGraph& curve, MarkShape shape, const QString& note)
        : QCPGraph(curve.keyAxis(), curve.valueAxis()), curve_(curve), shape_(shape), note_(note)
    {
        setLayer(curve.layer());
        setLineStyle(lsNone);
        setPen(Qt::NoPen);
        setScatterStyle(ScatterStyle(shape, curve.pen().color()));
    }

    MarkShape Shape() const { return shape_; }
    const QString& Note() const { return note_; }

    void SetStyle(MarkShape shape, const QString& note)
    {
        shape_ = shape;
        note_ = note;
        // The colour is read from the curve again, so restyling also picks up a pen colour changed
        // since.
        setScatterStyle(ScatterStyle(shape, curve_.pen().color()));
    }

protected:
    void draw(QCPPainter* painter) override
    {
        // It draws nothing while its curve is hidden or drawn with no pen.
        if (curve_.visible() && curve_.pen().style() != Qt::NoPen)
            QCPGraph::draw(painter);
    }

private:
    const QCPGraph& curve_;
    MarkShape shape_;
    QString note_;
};

PointMarks::PointMarks(QCustomPlot& plot) : plot_(plot)
{
}

void PointMarks::SetStyle(MarkShape shape, const QString& note)
{
    shape_ = shape;
    note_ = note;
}

PointMarks::MarkGraph& PointMarks::MarksOf(const QCPGraph& curve)
{
    // operator[] inserts a null entry for an unknown curve, which is then filled, so Clear also
    // creates an empty mark graph.
    MarkGraph*& marks = marks_[&curve];
    if (!marks)
        marks = new MarkGraph(curve, shape_, note_);  // the plot owns it
    return *marks;
}

void PointMarks::Add(const QCPGraph& curve, double x, double y)
{
    MarkGraph& marks = MarksOf(curve);
    // Shape and note belong to the whole graph, so a change restyles all of the curve's points:
    // Ring with note A, then SetStyle(Cross, B) and Add, turns every earlier point into a cross
    // read as B.
    if (marks.Shape() != shape_ || marks.Note() != note_)
        marks.SetStyle(shape_, note_);
    marks.addData(x, y);
}

void PointMarks::Clear(const QCPGraph& curve)
{
    MarksOf(curve).data()->clear();
}

void PointMarks::Copy(const QCPGraph& curve, const QCPGraph& copy)
{
    const auto found = marks_.find(&curve);
    if (found == marks_.end() || found->second->data()->isEmpty())
        return;
    const MarkGraph& marks = *found->second;
    // The constructor takes its colour and layer from the copy.
    auto* copied = new MarkGraph(copy, marks.Shape(), marks.Note());
    copied->data()->set(*marks.data());
    marks_[&copy] = copied;
}

void PointMarks::Remove(const QCPGraph& curve)
{
    const auto found = marks_.find(&curve);
    if (found == marks_.end())
        return;
    plot_.removeGraph(found->second);
    marks_.erase(found);
}

QString PointMarks::NoteAt(const QCPGraph& curve, double x) const
{
    const auto found = marks_.find(&curve);
    if (found == marks_.end())
        return {};
    const QCPGraphDataContainer& points = *found->second->data();
    // findBegin gives the first point whose key is not below x, so only an exact key counts: with
    // marks at 300 and 310, x 305 lands on 310 and gives an empty note.
    const auto at = points.findBegin(x, false);
    return at != points.constEnd() && at->key == x ? found->second->Note() : QString();
}

int PointMarks::Count(const QCPGraph& curve) const
{
    const auto found = marks_.find(&curve);
    return found == marks_.end() ? 0 : found->second->data()->size();
}
