#pragma once
// The parameter log: a text box, never shown, that holds the field texts of
// the run and a line per temperature. Laying a line out in the box as it
// arrives costs more than all else a temperature's publication does, so the
// lines join the box together once a frame; until then they wait beside it,
// and the log's lines are the box's followed by those.

#include <QPlainTextEdit>
#include <QStringList>
#include <QTimer>

class ParameterLog : public QPlainTextEdit {
public:
    explicit ParameterLog(QWidget* parent);

    // Empties the log, the waiting lines too.
    void Clear();
    void AppendLine(const QString& line);
    // The log's lines, in order.
    QStringList Lines() const;

private:
    QStringList waiting_;
    // False from Clear until lines join the box: an empty box then holds
    // no line rather than an empty one.
    bool boxHoldsLines_ = true;
    QTimer nextFrame_;
};
