#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

#include <sys/stat.h>

#include "app/main_form.h"
#include "core/activation_fit.h"
#include "core/energy_levels.h"
#include "core/transport.h"
#include "platform/cp932.h"
#include "gui_helpers.h"
#include "chart/chart.h"
#include "chart/chart_image.h"
#include "results/charts.h"
#include "results/energy_page.h"
#include "results/projector_window.h"
#include "sweep_fixtures.h"

namespace {

// The pixel of the plot at x, halfway up.
QPoint PixelAtX(const TChart& chart, double x)
{
    const QRect area = chart.PlotArea();
    const AxisRange range = chart.Range(ChartAxis::Bottom);
    return {area.left() + static_cast<int>(std::lround((x - range.lower) / (range.upper - range.lower) * area.width())),
            area.center().y()};
}

// The energy page's lines for silicon: the levels, then the transport.
QStringList LinesAt(const ModelParameters& params, double T)
{
    const SweepPoint point = Sweep(params)[static_cast<int>(T) / 10 - 1];
    QStringList lines;
    for (const std::string& line : LevelLines(params, LevelsAt(params, Statistics::Boltzmann, point)))
        lines.append(QString::fromStdString(line));
    const Transport transport = TransportAt(*TransportMaterialOf("1"), ChargesOfPoint(params, point), HallFactor::Unity);
    for (const std::string& line : TransportLines(transport))
        lines.append(QString::fromStdString(line));
    return lines;
}

// How many pixels of `image` are far from white, and how many of them red.
struct Inked {
    int dark = 0;
    int red = 0;
};
Inked InkOf(const QImage& image)
{
    Inked ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            ink.dark += c.lightness() < 160;
            ink.red += c.red() > 200 && c.green() < 60 && c.blue() < 60;
        }
    return ink;
}

// The main window, shown, with silicon doped Nd 1E16, Na 1E10 at the
// levels of デフォルト値, runs as fast as they compute.
class CurveExplanation : public testing::Test {
protected:
    void SetUp() override
    {
        form->Edit1->setText(QStringLiteral("39"));
        form->Edit2->setText(QStringLiteral("1E16"));
        form->Edit3->setText(QStringLiteral("45"));
        form->Edit4->setText(QStringLiteral("1E10"));
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    const EnergyLevelsPage& page() const { return form->EnergyPage(); }

    void Run(const char* Nd, const char* Na)
    {
        form->Edit2->setText(QString::fromUtf8(Nd));
        form->Edit4->setText(QString::fromUtf8(Na));
        form->Button2->click();
        ASSERT_TRUE(WaitForRunEnd(*form));
    }

    // The measured-data command with its dialog accepted with `path`;
    // reports the text of a message it showed.
    QString OpenMeasured(const QString& path)
    {
        QString message;
        const bool opened = AnswerModal<QFileDialog>(
            [&] { message = AnswerMessageBox([&] { form->Measured1->trigger(); }, PressOk).text; },
            [&](QFileDialog& dialog) { Choose(dialog, path); });
        EXPECT_TRUE(opened);
        return message;
    }

    QString WriteFile(const QString& name, const QByteArray& content)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    // A Shift-drag over `chart` from x to x.
    void ShiftDrag(TChart& chart, double from, double to)
    {
        QTest::mousePress(&chart, Qt::LeftButton, Qt::ShiftModifier, PixelAtX(chart, from));
        QTest::mouseMove(&chart, PixelAtX(chart, (from + to) / 2));
        QTest::mouseMove(&chart, PixelAtX(chart, to));
        QTest::mouseRelease(&chart, Qt::LeftButton, Qt::ShiftModifier, PixelAtX(chart, to));
    }

    QTemporaryDir folder;

    std::unique_ptr<TForm1> form = std::make_unique<TForm1>(Unpaced);
    const ModelParameters silicon = Silicon(1e16, 1e10);
};

TEST_F(CurveExplanation, TheEnergyTabFollowsTheRunUntilATemperatureIsChosen)
{
    QTabWidget& tabs = *form->PageControl1;
    ASSERT_EQ(tabs.count(), 6);
    EXPECT_EQ(tabs.tabText(3), QStringLiteral("レポート"));
    EXPECT_EQ(tabs.tabText(4), QStringLiteral("エネルギー準位"));
    EXPECT_FALSE(page().ShownTemperature());

    ASSERT_TRUE(StartAndPauseAt(*form, 30));
    EXPECT_EQ(page().ShownTemperature(), 300);
    // Drawn at the next frame.
    EXPECT_TRUE(WaitUntil([&] { return page().Lines() == LinesAt(silicon, 300); }, 5000)) << page().Lines().join('|').toStdString();

    // One step down with the keyboard is a choice the run's end keeps.
    tabs.setCurrentWidget(form->TabSheet7);
    QSlider* slider = page().TemperatureControl();
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Left);
    EXPECT_EQ(page().ShownTemperature(), 290);
    form->Button5->click();
    ASSERT_TRUE(WaitForRunEnd(*form));
    EXPECT_EQ(page().ShownTemperature(), 290);
    EXPECT_EQ(page().Lines(), LinesAt(silicon, 290));

    // A click on a chart chooses the point nearest to it.
    tabs.setCurrentWidget(form->TabSheet2);
    TChart& fermi = *form->Charts().Chart2;
    QTest::mouseClick(&fermi, Qt::LeftButton, Qt::NoModifier, PixelAtX(fermi, 1000.0 / 100));
    EXPECT_EQ(page().ShownTemperature(), 100);

    // A new run follows its newest point again.
    form->Edit2->setText(QStringLiteral("0"));
    form->Edit4->setText(QStringLiteral("0"));
    form->Button2->click();
    ASSERT_TRUE(WaitForRunEnd(*form));
    EXPECT_EQ(page().ShownTemperature(), 1000);
    EXPECT_TRUE(WaitUntil([&] { return page().Lines() == LinesAt(Silicon(0, 0), 1000); }, 5000));
    EXPECT_TRUE(page().Lines().contains(QStringLiteral("真性領域")));
}

TEST_F(CurveExplanation, TheRegionsAreShadedOnDemandAndFollowTheRun)
{
    TChart& carrier = *form->Charts().Chart1;
    ASSERT_TRUE(form->Regions1->isCheckable());
    EXPECT_FALSE(form->Regions1->isChecked());
    Run("1E16", "1E10");
    EXPECT_TRUE(carrier.BandNames().empty());
    form->Regions1->trigger();
    // In ascending 1000/T: from the hot end to the cold one.
    EXPECT_EQ(carrier.BandNames(),
              (std::vector<QString>{QStringLiteral("真性領域"), QStringLiteral("飽和領域"), QStringLiteral("不完全電離領域")}));
    ASSERT_TRUE(StartAndPauseAt(*form, 3));
    // Drawn at the next frame.
    const std::vector<QString> frozenOut{QStringLiteral("不完全電離領域")};
    EXPECT_TRUE(WaitUntil([&] { return carrier.BandNames() == frozenOut; }, 5000));
    form->Button5->click();
    ASSERT_TRUE(WaitForRunEnd(*form));
    Run("0", "0");
    const std::vector<QString> intrinsic{QStringLiteral("真性領域")};
    EXPECT_TRUE(WaitUntil([&] { return carrier.BandNames() == intrinsic; }, 5000));
    form->Regions1->trigger();
    EXPECT_TRUE(carrier.BandNames().empty());
}

TEST_F(CurveExplanation, AShiftDragFitsEachShownCurveAndAClickOrEscapeRemovesTheLines)
{
    TChart& carrier = *form->Charts().Chart1;
    Run("1E16", "1E10");
    form->KeepRun1->trigger();
    form->CheckBox4->click();  // p hidden: its live and kept curves are not fitted
    ShiftDrag(carrier, 22, 58);

    std::vector<CurvePoint> n;
    for (const SweepPoint& point : Sweep(silicon))
        n.push_back({1000 / point.T, point.n});
    const QString expected = QString::fromStdString(SlopeLabel(*FitArrhenius(n, 22, 58), n));
    EXPECT_EQ(carrier.SlopeLabels(), (QStringList{expected, expected}));  // live and kept
    EXPECT_FALSE(carrier.Zoomed());

    QTest::mouseClick(&carrier, Qt::LeftButton, Qt::NoModifier, PixelAtX(carrier, 40));
    EXPECT_TRUE(carrier.SlopeLabels().isEmpty());
    ShiftDrag(carrier, 22, 58);
    EXPECT_EQ(carrier.SlopeLabels().size(), 2);
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_TRUE(carrier.SlopeLabels().isEmpty());

    // The Fermi level's linear axis has no slope tool: the drag zooms.
    TChart& fermi = *form->Charts().Chart2;
    form->PageControl1->setCurrentWidget(form->TabSheet2);
    ShiftDrag(fermi, 22, 58);
    EXPECT_TRUE(fermi.SlopeLabels().isEmpty());
}

TEST_F(CurveExplanation, MeasuredDataAreDrawnReadAndFittedAndABadFileDrawsNothing)
{
    TChart& carrier = *form->Charts().Chart1;
    TChart& fermi = *form->Charts().Chart2;
    // Excel's Japanese CSV: code page 932, CR LF.
    const QString japanese = WriteFile(QStringLiteral("hall.csv"),
                                       ToCp932(QStringLiteral("温度(K),電子濃度,フェルミ準位\r\n"
                                                              "100,1e15,1.0\r\n40,1e14,1.05\r\n30,5e13,1.08\r\n20,1e13,1.1\r\n12.5,1e11,1.12\r\n")));
    EXPECT_EQ(OpenMeasured(japanese), QString());
    ASSERT_EQ(carrier.MarkerCurveCount(), 1);
    EXPECT_EQ(fermi.MarkerCurveCount(), 1);
    EXPECT_EQ(carrier.Legend().back().name, QStringLiteral("hall.csv n"));
    EXPECT_EQ(fermi.Legend().back().name, QStringLiteral("hall.csv"));
    EXPECT_TRUE(form->ClearKept1->isEnabled());

    ShiftDrag(carrier, 20, 60);
    const std::vector<CurvePoint> points{{10, 1e15}, {25, 1e14}, {1000 / 30.0, 5e13}, {50, 1e13}, {80, 1e11}};
    EXPECT_EQ(carrier.SlopeLabels(), QStringList{QString::fromStdString(SlopeLabel(*FitArrhenius(points, 20, 60), points))});

    // The readout names the measured point.
    QTest::mouseMove(&carrier, PixelAtX(carrier, 25));
    EXPECT_TRUE(carrier.ReadoutLines().contains(QStringLiteral("n = 1E14 cm^-3"))) << carrier.ReadoutLines().join('|').toStdString();

    const QString bad = WriteFile(QStringLiteral("bad.txt"), "T n\n20 1e12\n0 1e13\n");
    EXPECT_EQ(OpenMeasured(bad), QStringLiteral("3 行目: 温度 0 が 0 K 以下です."));
    // A FIFO is refused at once, never waited on; UTF-16 is named.
    const QString fifo = folder.filePath(QStringLiteral("fifo.csv"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(OpenMeasured(fifo), QStringLiteral("ファイルを開けません."));
    const QString utf16 = WriteFile(QStringLiteral("utf16.csv"), QByteArray("\xFF\xFET\0,\0n\0", 8));
    EXPECT_EQ(OpenMeasured(utf16), QStringLiteral("UTF-16 のファイルは読めません（UTF-8 か Shift_JIS で保存してください）."));
    EXPECT_EQ(carrier.MarkerCurveCount(), 1);

    // Three data sets at most; the fourth replaces the oldest.
    const QString utf8 = WriteFile(QStringLiteral("p.txt"), "T\tp\n100\t1e10\n");
    for (int i = 0; i < 3; ++i)
        OpenMeasured(utf8);
    EXPECT_EQ(form->Charts().MeasuredCount(), 3);
    EXPECT_EQ(carrier.MarkerCurveCount(), 3);
    EXPECT_EQ(fermi.MarkerCurveCount(), 0);

    form->ClearKept1->trigger();
    EXPECT_EQ(form->Charts().MeasuredCount(), 0);
    EXPECT_EQ(carrier.MarkerCurveCount(), 0);
    EXPECT_TRUE(carrier.Legend().empty());
}

// Measured markers are curves the legend keeps clear of, each marker by its
// size, on the screen and in images; shaded regions are not, and images
// draw them with the curves, clipped to the plot.
TEST_F(CurveExplanation, TheLegendStandsClearOfMeasuredMarkersAndImagesShowTheRegions)
{
    Run("1E16", "1E10");
    TChart& fermi = *form->Charts().Chart2;
    // Points in the top right corner, where the legend stands without them.
    const std::vector<QPointF> measured{{1000 / 10.5, 1.1}, {1000 / 11.0, 1.1}, {1000 / 11.5, 1.1},
                                        {1000 / 12.0, 1.1}, {1000 / 12.5, 1.1}};
    QByteArray file = "T,EF\n";
    for (const QPointF& point : measured)
        file += QByteArray::number(1000 / point.x()) + ',' + QByteArray::number(point.y()) + '\n';
    EXPECT_EQ(OpenMeasured(WriteFile(QStringLiteral("ef.csv"), file)), QString());
    form->PageControl1->setCurrentWidget(form->TabSheet2);
    fermi.Repaint();

    // Each marker as the square it is drawn in (6 px and the pen's width).
    const auto covered = [&](const QRectF& legend, const QRectF& plot, double scale) {
        const AxisRange x = fermi.Range(ChartAxis::Bottom);
        const AxisRange y = fermi.Range(ChartAxis::Left);
        const double reach = 4 * scale;
        const QRectF grown = legend.adjusted(-reach, -reach, reach, reach);
        return std::any_of(measured.begin(), measured.end(), [&](const QPointF& point) {
            return grown.contains(plot.left() + (point.x() - x.lower) / (x.upper - x.lower) * plot.width(),
                                  plot.bottom() - (point.y() - y.lower) / (y.upper - y.lower) * plot.height());
        });
    };
    ASSERT_FALSE(fermi.LegendArea().isEmpty());
    EXPECT_FALSE(covered(fermi.LegendArea(), fermi.PlotArea(), 1));
    QImage image(fermi.size() * 2, QImage::Format_RGB32);
    const std::optional<TChart::Drawn> drawn = fermi.Render(image, image.rect());
    ASSERT_TRUE(drawn && !drawn->legend.isEmpty());
    EXPECT_FALSE(covered(drawn->legend, drawn->plot, 2));

    // The saturation region's orange, inside the group clipped to the plot.
    form->PageControl1->setCurrentWidget(form->TabSheet1);
    form->Regions1->setChecked(true);
    const QString svg = QString::fromUtf8(ChartImageFile(*form->Charts().Chart1, ChartImageType::Svg));
    const qsizetype clipped = svg.indexOf(QStringLiteral("clip-path=\"url(#plot)\""));
    ASSERT_GE(clipped, 0);
    EXPECT_GT(svg.indexOf(QStringLiteral("#e69f00"), clipped), clipped);
}

TEST_F(CurveExplanation, TheProjectorWindowShowsTheLiveChartLargerAndEscapeGivesItBack)
{
    TChart& carrier = *form->Charts().Chart1;
    const QRect place = carrier.geometry();
    ASSERT_TRUE(StartAndPauseAt(*form, 50));
    form->Projector1->trigger();
    ProjectorWindow* projector = form->Projector();
    ASSERT_TRUE(projector);
    EXPECT_EQ(projector->Chart(), &carrier);
    EXPECT_EQ(carrier.window(), projector);
    projector->resize(1200, 900);
    QTest::qWait(50);
    EXPECT_EQ(carrier.size(), projector->size());
    EXPECT_EQ(form->Charts().Series1->Count(), 50);

    // The run goes on drawing in the window.
    form->Button5->click();
    ASSERT_TRUE(WaitForRunEnd(*form));
    EXPECT_EQ(form->Charts().Series1->Count(), 100);

    QTest::keyClick(projector, Qt::Key_Escape);
    ASSERT_TRUE(WaitUntil([&] { return form->Projector() == nullptr; }, 5000));
    EXPECT_EQ(carrier.parentWidget(), form->TabSheet1.get());
    EXPECT_EQ(carrier.geometry(), place);
}

// The energy levels page draws as the charts do: saved as PNG, SVG and PDF,
// copied and printed with the values beside the diagram, and projected with
// its fonts and lines grown to the window.
TEST_F(CurveExplanation, TheEnergyPageIsSavedCopiedPrintedAndProjectedWithItsValues)
{
    Run("1E16", "1E10");
    form->PageControl1->setCurrentWidget(form->TabSheet7);
    ASSERT_TRUE(WaitUntil([&] { return page().TemperatureControl()->maximum() == 99; }, 5000));
    page().TemperatureControl()->setValue(4);
    ASSERT_EQ(page().ShownTemperature(), 50);
    const QStringList values = page().Lines();
    ASSERT_EQ(values, LinesAt(silicon, 50));
    for (QAction* command : {form->SaveImage1.get(), form->CopyImage1.get(), form->Print1.get(), form->Projector1.get()})
        EXPECT_TRUE(command->isEnabled()) << command->text().toStdString();
    EXPECT_FALSE(form->FullView1->isEnabled());

    const auto save = [&](int type, const QString& name) {
        EXPECT_TRUE(AnswerModal<QFileDialog>([&] { form->SaveImage1->trigger(); },
                                             [&](QFileDialog& dialog) {
                                                 dialog.selectNameFilter(dialog.nameFilters().at(type - 1));
                                                 Choose(dialog, folder.filePath(name));
                                             }));
    };
    const auto print = [&](const QString& name) {
        EXPECT_TRUE(AnswerModal<QPrintDialog>([&] { form->Print1->trigger(); },
                                              [&](QPrintDialog& dialog) {
                                                  dialog.findChild<QLineEdit*>(QStringLiteral("filename"))->setText(folder.filePath(name));
                                                  dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
                                              }));
    };
    const struct {
        const char* command;
        std::function<void()> act;
        const char* written;
        const char* start;
    } cases[] = {
        {"PNG", [&] { save(1, QStringLiteral("levels")); }, "levels.png", "\x89PNG"},
        {"SVG", [&] { save(2, QStringLiteral("levels")); }, "levels.svg", "<?xml"},
        {"PDF", [&] { save(3, QStringLiteral("levels")); }, "levels.pdf", "%PDF"},
        {"print", [&] { print(QStringLiteral("printed.pdf")); }, "printed.pdf", "%PDF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        c.act();
        QFile file(folder.filePath(QString::fromUtf8(c.written)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        EXPECT_TRUE(content.startsWith(c.start));
        EXPECT_GT(content.size(), 2000);
    }

    // The PNG and the copy: the picture at twice the page's, the diagram
    // drawn with EF in red, the same on the clipboard.
    const QImage png(folder.filePath(QStringLiteral("levels.png")));
    EXPECT_EQ(png.size(), QSize(473, 345) * 2);
    const Inked ink = InkOf(png);
    EXPECT_GT(ink.dark, 5000);
    EXPECT_GT(ink.red, 400);
    form->CopyImage1->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
              png.convertToFormat(QImage::Format_RGB32));

    // The SVG holds every value and every level's name as text.
    QFile svgFile(folder.filePath(QStringLiteral("levels.svg")));
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(svgFile.readAll());
    // The transport lines' Greek letters and "·" come from a fallback font,
    // which begins a text run of its own: their numbers are text.
    const QStringList levelValues = values.mid(0, values.size() - 4);
    for (const QString& text : levelValues + QStringList{"Ec", "Ed", "Ea", "Ei", "EF", "Ev"})
        EXPECT_TRUE(svg.contains(QStringLiteral(">%1<").arg(text.toHtmlEscaped()))) << text.toStdString();
    for (const QString& text : values.mid(values.size() - 4))
        EXPECT_TRUE(svg.contains(text.section(QLatin1Char(' '), 2, 2))) << text.toStdString();

    // F11 lends the page to the projector window, which grows its text and
    // lines; Escape gives it back as it was.
    QWidget* energyPage = form->TabSheet7->findChild<EnergyLevelsPage*>();
    ASSERT_TRUE(energyPage);
    form->Projector1->trigger();
    ProjectorWindow* projector = form->Projector();
    ASSERT_TRUE(projector);
    EXPECT_EQ(projector->Chart(), nullptr);
    EXPECT_EQ(energyPage->window(), projector);
    EXPECT_EQ(projector->windowTitle(), QStringLiteral("エネルギー準位"));
    projector->resize(1419, 1167);  // three times the page
    QTest::qWait(50);
    EXPECT_EQ(energyPage->size(), projector->size());
    const QImage projected = ChartPicture(form->EnergyPage());
    EXPECT_EQ(projected.size(), QSize(1419, 1167 - 3 * 44) * 2);
    const Inked projectedInk = InkOf(projected);
    EXPECT_GT(projectedInk.dark, ink.dark * 6);
    EXPECT_GT(projectedInk.red, ink.red * 6);
    EXPECT_EQ(page().Lines(), values);
    EXPECT_GE(page().TemperatureControl()->geometry().bottom(), 1167 - 3 * 44);

    QTest::keyClick(projector, Qt::Key_Escape);
    ASSERT_TRUE(WaitUntil([&] { return form->Projector() == nullptr; }, 5000));
    EXPECT_EQ(energyPage->parentWidget(), form->TabSheet7.get());
    EXPECT_EQ(energyPage->geometry(), QRect(0, 0, 473, 389));
    EXPECT_EQ(ChartPicture(form->EnergyPage()).convertToFormat(QImage::Format_RGB32), png.convertToFormat(QImage::Format_RGB32));
}

}  // namespace
