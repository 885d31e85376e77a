#pragma once
// The main window: parameter fields on the left, the run button below them,
// charts and report on the right, menus on top, status bar along the bottom.

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "controls/published.h"
#include "platform/automation.h"
#include "sweep/run_control.h"
#include "core/run_parameters.h"

class AnswerPanel;
class ExerciseDialog;
struct Exercise;
class QAction;
class QCheckBox;
class RunCharts;
class EnergyLevelsPage;
class ProjectorWindow;
class ParameterLog;
class RegionMarks;
class TransportCharts;
class TChart;
class TChartSeries;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPrinter;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableWidget;
class TFileDialog;

// Nd and Na of the most recent run.
struct Doping {
    double Nd = 0;
    double Na = 0;
};

class TForm1 : public QMainWindow {
    Q_OBJECT

    // The window's controls: others use them, only the window sets them.
    template <class Kind>
    using Control = Published<Kind, TForm1>;

public:
    // Options other than the defaults serve tests and benchmarks.
    explicit TForm1(RunOptions runOptions = {});
    ~TForm1() override;

    // Menus.
    Control<QMenu> File1;
    Control<QAction> Open1;
    Control<QAction> Save1;
    Control<QAction> SaveTransport1;  // the transport CSV
    Control<QAction> MakeExercise1;
    Control<QAction> OpenExercise1;
    Control<QAction> CheckSummary1;
    Control<QAction> Close1;
    Control<QMenu> EditMenu1;
    Control<QAction> N5;
    Control<QAction> ChooseDopant1;
    Control<QMenu> ChartMenu1;  // also the charts' context menu
    Control<QAction> KeepRun1;
    Control<QAction> ClearKept1;
    Control<QAction> SaveImage1;
    Control<QAction> CopyImage1;
    Control<QAction> Print1;
    Control<QAction> FullView1;
    Control<QAction> Regions1;    // the carriers' regions, checkable
    Control<QAction> Measured1;   // measured data beside the model
    Control<QAction> Projector1;  // the chart in a window of its own
    Control<QMenu> Calculation1;  // the model of the next run, one of three
    Control<QAction> StandardSearch1;
    Control<QAction> ExactBoltzmann1;
    Control<QAction> ExactFermiDirac1;
    Control<QMenu> Help1;
    Control<QAction> Tutorial1;
    Control<QAction> About1;

    // Parameter entry.
    Control<QTabWidget> PageControl2;
    Control<QWidget> TabSheet4;
    Control<QWidget> TabSheet5;
    Control<QFrame> Panel1;
    Control<QFrame> Panel2;
    Control<QComboBox> ComboBox1;
    Control<QCheckBox> CheckBox1;
    Control<QGroupBox> GroupBox1;
    Control<QLineEdit> Edit1;
    Control<QLineEdit> Edit2;
    Control<QLineEdit> Edit3;
    Control<QLineEdit> Edit4;
    Control<QLineEdit> Edit7;
    Control<QLineEdit> Edit8;
    Control<QLineEdit> Edit9;
    Control<QLineEdit> Edit10;
    Control<QLineEdit> Edit11;
    Control<QLineEdit> Edit12;
    Control<QLineEdit> Edit13;

    // Run control.
    Control<QPushButton> Button2;
    Control<QPushButton> Button3;
    Control<QPushButton> Button5;

    // Results.
    Control<QTabWidget> PageControl1;
    Control<QWidget> TabSheet1;
    Control<QWidget> TabSheet2;
    Control<QWidget> TabSheet3;
    Control<QWidget> TabSheet6;
    Control<QWidget> TabSheet7;  // energy levels
    Control<QWidget> TabSheet8;  // transport
    Control<QCheckBox> CheckBox3;
    Control<QCheckBox> CheckBox4;
    Control<QTableWidget> StringGrid1;
    Control<QStatusBar> StatusBar1;
    Control<ParameterLog> Memo1;

    Control<TFileDialog> OpenDialog1;
    Control<TFileDialog> SaveDialog1;
    Control<TFileDialog> SaveDialog2;  // chart images
    Control<TFileDialog> OpenDialog2;  // measured data
    Control<TFileDialog> SaveDialog3;  // transport CSV
    Control<TFileDialog> SaveDialog4;  // exercises
    Control<TFileDialog> OpenDialog3;  // exercises

    Doping LastRunDoping;
    QString LastFileName;     // as the save dialog last accepted it
    int SaveKind = 0;         // 1 text, 2 workbook, 3 CSV; 0 before the first save
    double LoadedNumber = 0;  // the last number the open command read
    QByteArray ExportText;    // code page 932 text of the last spreadsheet export
    // The spreadsheet application, its workbooks and the sheet pasted into,
    // as the last export left them.
    OleVariant OleApp;
    OleVariant OleBooks;
    OleVariant OleSheet;

    // The three charts of the result pages and their series.
    const RunCharts& Charts() const { return *charts_; }
    RunCharts& Charts() { return *charts_; }
    // The energy levels page.
    const EnergyLevelsPage& EnergyPage() const { return *energyPage_; }
    TransportCharts& TransportView() const { return *transport_; }
    // The dialog that sets an exercise, keeping its settings from one
    // exercise to the next.
    ExerciseDialog* ExerciseSettings() const { return exerciseDialog_; }
    // The answer panel of the exercise opened last; none before one is.
    AnswerPanel* Answers() const;
    // The window for the projector while it is open.
    ProjectorWindow* Projector() const;

    RunState RunStatus() const { return runControl_->State(); }
    // The run control, whose signals tell of each point, the end and every
    // change of state.
    const RunControl* RunController() const { return runControl_.get(); }
    QString StatusText() const;
    // The model chosen in the calculation menu.
    NeutralityModel ChosenModel() const;

    void Button2Click();
    void Button3Click();
    void Button5Click();
    void FormActivate();
    void ComboBox1Change();
    void CheckBox1Click();
    void CheckBox3Click();
    void CheckBox4Click();
    void PageControl2Change();
    void N5Click();
    void ChooseDopant1Click();
    void Close1Click();
    void About1Click();
    void Tutorial1Click();
    void Open1Click();
    void Save1Click();
    // The run's transport quantities into a CSV file of their own, ".csv"
    // appended to a name without it.
    void SaveTransport1Click();
    // The exercise set in its dialog into a file, the extension appended to
    // a name without it.
    void MakeExercise1Click();
    // An exercise file's data, for the student number asked where the
    // exercise is per student, as a measured set, with the material chosen
    // and the answer panel shown; a bad file or number changes nothing.
    void OpenExercise1Click();
    void CheckSummary1Click();
    // The chart commands; all but the first two act on the chart of the
    // page shown.
    void KeepRun1Click();
    void ClearKept1Click();
    void SaveImage1Click();
    void CopyImage1Click();
    void Print1Click();
    void FullView1Click();
    void Measured1Click();
    void Projector1Click();
    // The report grid through the spreadsheet application into
    // LastFileName + `extension` (save kinds 2 and 3).
    void ExportSheet(const QString& extension);
    // The numeric key filter of the eight typed number fields; a key set to
    // NUL is discarded.
    void Edit1KeyPress(char& Key);
    void Edit3KeyPress(char& Key);
    void Edit7KeyPress(char& Key);
    void Edit8KeyPress(char& Key);
    void Edit9KeyPress(char& Key);
    void Edit10KeyPress(char& Key);
    void Edit11KeyPress(char& Key);
    void Edit12KeyPress(char& Key);
    // The close confirmation; false refuses the close.
    bool FormCloseQuery();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    using KeyPressHandler = void (TForm1::*)(char&);

    void CreateMenus();
    void CreateChartMenu();
    void CreateCalculationMenu();
    void CreateDopantPage();
    void CreateMaterialPage();
    void CreateReferencePanel(QWidget* client);
    void CreateRunButtons(QWidget* client);
    void CreateResultPages(QWidget* client);
    void CreateStatusBar();
    // The energy levels page and the commands that explain the curves.
    void CreateExplanation();
    // The page 輸送特性 after the energy levels.
    void CreateTransportPage();
    // ファイル's commands of exercises.
    void CreateExerciseCommands();
    void ShowExercise(const Exercise& exercise, std::uint64_t studentNumber);
    // A new run for the energy levels and the regions.
    void StartExplanation(const ModelParameters& params, NeutralityModel model);
    void FilterKeys(QLineEdit* field, KeyPressHandler handler);

    // The parameter fields in log order.
    std::array<QLineEdit*, ParameterFieldCount> ParameterFields() const;
    ParameterTexts FieldTexts() const;
    void SetStatusText(const QString& text);
    // The run, pause and resume buttons share one place: shows the one for
    // `state` and hides the others. The button pressed from the keyboard
    // hands its focus to the one that takes its place.
    void ShowRunButton(RunState state);

    // What the run publishes, applied in order.
    void ShowPoint(int ordinal, const SweepPoint& point);
    void ShowEnd(const ModelParameters& params);

    // Starts a run of the field texts; none may be in progress.
    void StartRun();
    void SaveText();
    // The open command's steps: the numbers of the chosen file (none, with a
    // notice, when it cannot be opened); the column and fields filled; the
    // material shown.
    std::optional<std::vector<double>> ReadOpenedFile() const;
    void ShowLoadedNumbers(const QStringList& column, double last);
    void ShowLoadedMaterial();
    // The chart on the page shown; none on the report page.
    TChart* CurrentChart() const;
    // Whether the page shown draws as a picture: a chart or the energy levels.
    bool PictureShown() const;
    // Enables the chart commands that have something to act on.
    void EnableChartCommands();
    void CreateCarrierLegend();
    // Titles the carrier chart and its left axis by the curves shown and
    // the doping of the last run.
    void RetitleCarrierChart();

    QLabel* statusPanel_;
    std::unique_ptr<RunCharts> charts_;
    EnergyLevelsPage* energyPage_ = nullptr;
    std::unique_ptr<RegionMarks> regionMarks_;
    std::unique_ptr<TransportCharts> transport_;
    std::vector<std::unique_ptr<RegionMarks>> transportRegions_;  // one per transport chart
    std::unique_ptr<TFileDialog> measuredDialog_;
    std::unique_ptr<TFileDialog> transportDialog_;
    QPointer<QWidget> projector_;  // the ProjectorWindow
    ExerciseDialog* exerciseDialog_ = nullptr;
    QPointer<QWidget> answerPanel_;  // the AnswerPanel
    std::unique_ptr<TFileDialog> exerciseSaveDialog_;
    std::unique_ptr<TFileDialog> exerciseOpenDialog_;
    std::unique_ptr<TFileDialog> openDialog_;
    std::unique_ptr<TFileDialog> saveDialog_;
    std::unique_ptr<TFileDialog> imageDialog_;
    std::unique_ptr<QPrinter> printer_;  // keeps the print settings from one print to the next
    std::vector<std::pair<QObject*, KeyPressHandler>> keyPressHandlers_;
    std::unique_ptr<RunControl> runControl_;
};

extern TForm1* Form1;
