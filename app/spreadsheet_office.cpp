#include "app/spreadsheet_office.h"

#include <QKeyEvent>
#include <QProgressDialog>
#include <QPushButton>

#include <memory>
#include <utility>

#include "platform/application.h"

namespace {

// "書き出し中・・・" with a cancel button. Only a click on キャンセル, Escape or
// the close box cancels: an Enter pressed once too often to accept the file
// dialog must not.
class BusyDialog : public QProgressDialog {
public:
    explicit BusyDialog(QWidget* owner) : QProgressDialog(QStringLiteral("書き出し中・・・"), QString(), 0, 0, owner)
    {
        auto* cancel = new QPushButton(QStringLiteral("キャンセル"));
        cancel->setAutoDefault(false);
        cancel->setFocusPolicy(Qt::NoFocus);
        setCancelButton(cancel);
        setWindowTitle(Application()->Title);
        setWindowModality(Qt::ApplicationModal);
        setMinimumDuration(0);
        setAutoReset(false);
        setAutoClose(false);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape)
            emit canceled();
        event->accept();
    }
};

// Shows the busy dialog over the window that asked for the export. Just
// after its file dialog has closed the window system may not have made that
// window active again: then over the main form.
class BusyIndication : public OfficeWaitIndication {
public:
    void Show(std::function<void()> cancel) override
    {
        QWidget* const owner = QApplication::activeWindow() ? QApplication::activeWindow() : Application()->MainForm();
        dialog_ = std::make_unique<BusyDialog>(owner);
        QObject::connect(dialog_.get(), &QProgressDialog::canceled, dialog_.get(), std::move(cancel));
        dialog_->show();
    }

    void Hide() override { dialog_.reset(); }

private:
    std::unique_ptr<BusyDialog> dialog_;
};

}  // namespace

SpreadsheetOffice::SpreadsheetOffice(const QString& program, std::chrono::milliseconds timeout,
                                     FreeSpaceQuery freeSpace)
    : registration_(QStringLiteral("Excel.Application"),
                    CalcApplicationFactory(std::make_shared<CalcOffice>(
                        program, timeout, std::make_shared<BusyIndication>(), std::move(freeSpace))))
{
}
