// Time from a press of the run button to "終了しました" with all 100 rows in
// the report, on the offscreen platform.

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdio>

#include "app/main_form.h"
#include "platform/application.h"
#include "timing.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    TForm1 form;
    form.Edit2->setText(QStringLiteral("1E16"));
    form.Edit4->setText(QStringLiteral("10000000000"));
    form.show();

    const QString finished = QStringLiteral("終了しました");
    const double seconds = MedianSeconds(15, [&] {
        QTest::mouseClick(form.Button2, Qt::LeftButton);
        while (form.StatusText() != finished)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    });
    std::printf("run button to 終了しました, 100 rows: median %.2f ms of 15 runs\n", seconds * 1e3);
}
