// What the desktop program makes of the given field texts, for the browser
// page's tests to compare with: the main window on the offscreen platform
// runs them unpaced, then this prints as JSON the report grid's cells, the
// parameter log and the parameter file it saves, or the message a bad field
// shows. With --csv also the CSV file its export writes through the office.
//   web_reference [--csv] <the eleven field texts in log order>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstdio>

#include "app/main_form.h"
#include "files/parameter_file.h"
#include "files/spreadsheet_export.h"
#include "gui_helpers.h"
#include "platform/application.h"
#include "platform/calc_application.h"
#include "results/parameter_log.h"
#include "results/report.h"

namespace {

QByteArray FileBytes(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QJsonObject RunOf(TForm1& form, const QStringList& texts, bool csv)
{
    const std::array fields = {form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit7, form.Edit8,
                               form.Edit9, form.Edit10, form.Edit11, form.Edit12, form.Edit13};
    for (std::size_t field = 0; field < fields.size(); ++field)
        fields[field]->setText(texts.value(int(field)));
    try {
        form.Button2Click();
    } catch (const std::exception& error) {
        return {{"error", ExceptionDisplayText(QString::fromUtf8(error.what()))}};
    }
    if (!WaitForRunEnd(form))
        return {{"error", "the run did not end"}};

    QJsonArray cells;
    for (int row = 0; row < ReportRowCount; ++row) {
        QJsonArray line;
        for (int column = 0; column < ReportColumnCount; ++column)
            line.append(CellText(*form.StringGrid1, column, row));
        cells.append(line);
    }
    QTemporaryDir folder;
    const QString saved = QDir(folder.path()).filePath("saved.txt");
    WriteParameterFile(saved, form.Memo1->Lines());
    QJsonObject result{
        {"cells", cells},
        {"log", QJsonArray::fromStringList(form.Memo1->Lines())},
        {"parameterFile", QString::fromLatin1(FileBytes(saved).toBase64())},
    };
    if (csv) {
        const QString target = QDir(folder.path()).filePath("report.csv");
        CalcOffice(FindOfficeProgram(), CalcOffice::DefaultTimeout).Convert(ExportGridText(*form.StringGrid1), target);
        result["csv"] = QString::fromLatin1(FileBytes(target).toBase64());
    }
    return result;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    QStringList texts = QCoreApplication::arguments().mid(1);
    const bool csv = !texts.isEmpty() && texts.front() == QStringLiteral("--csv");
    if (csv)
        texts.removeFirst();
    TForm1 form(Unpaced);
    const QByteArray json = QJsonDocument(RunOf(form, texts, csv)).toJson(QJsonDocument::Compact);
    std::fwrite(json.constData(), 1, json.size(), stdout);
    return 0;
}
