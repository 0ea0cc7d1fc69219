// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the fields as the main window lays them out: Birth and Event date
// fields and the Years, Months and Days age fields. With "--screenshot
// FILE" it grabs the window, then opens each date field's calendar in turn
// and grabs the window with it, and writes the three views side by side as
// one PNG.
#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include "calc/date_text.h"
#include "platform/system_regional_settings.h"
#include "ui/fields/age_field.h"
#include "ui/fields/date_field.h"

using namespace chronika;

namespace {

// The window with the calendar that is open, as one picture.
QImage GrabWithCalendar(QWidget& window, DateField& field)
{
    field.OpenCalendar();
    if (!field.IsCalendarOpen())
        qFatal("The calendar did not open: the gallery window is not active");
    QApplication::processEvents();
    const QPixmap windowImage = window.grab();
    const QPixmap calendarImage = field.Calendar()->grab();
    const QPoint calendarAt = window.mapFromGlobal(field.Calendar()->pos());
    QImage picture(QSize(std::max(windowImage.width(), calendarAt.x() + calendarImage.width()),
                         calendarAt.y() + calendarImage.height() + 8),
                   QImage::Format_ARGB32);
    picture.fill(QColor(90, 90, 90));
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, windowImage);
    painter.drawPixmap(calendarAt, calendarImage);
    return picture;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    RegionalSettings settings;
    settings.ShortDateFormat = "dd/MM/yyyy";
    const TodayClock today = TodayFromSystemClock;

    QWidget window;
    window.setWindowTitle(QStringLiteral("Field gallery"));
    auto* grid = new QGridLayout(&window);
    auto* birth = new DateField(settings, today, WeekendColumns::SaturdayAndSunday);
    auto* event = new DateField(settings, today, WeekendColumns::SundayOnly);
    birth->setFixedWidth(121);
    event->setFixedWidth(121);
    grid->addWidget(new QLabel(QStringLiteral("Date Of  Birth")), 0, 0);
    grid->addWidget(birth, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Date Of Event")), 1, 0);
    grid->addWidget(event, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Age at Event")), 3, 0);
    const char* titles[] = {"Years", "Months", "Days"};
    const int maxima[] = {999, 999, 365};
    for (int i = 0; i < 3; ++i) {
        auto* field = new AgeField(0, maxima[i]);
        field->setFixedWidth(i == 0 ? 49 : 41);
        grid->addWidget(new QLabel(QString::fromLatin1(titles[i])), 2, i + 1);
        grid->addWidget(field, 3, i + 1);
    }
    grid->setRowMinimumHeight(4, 130); // room for the calendar below Event
    // Three days before today: the Birth calendar shows the selected day and
    // today's sunken frame.
    birth->SetFieldText(QString::fromStdString(TextFromDate("dd/mm/yyyy", today() - 3, settings)));
    event->SetFieldText(QStringLiteral("01/01/1901"));
    window.show();

    const QStringList arguments = app.arguments();
    const qsizetype shot = arguments.indexOf(QStringLiteral("--screenshot"));
    if (shot < 0 || shot + 1 >= arguments.size())
        return app.exec();

    window.activateWindow();
    QElapsedTimer waited;
    waited.start();
    while (!window.isActiveWindow() && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    QTimer::singleShot(300, &app, [&] {
        // The fields alone, then each calendar open, side by side.
        const QImage views[] = {window.grab().toImage(), GrabWithCalendar(window, *birth),
                                GrabWithCalendar(window, *event)};
        QSize size(-8, 0);
        for (const QImage& view : views)
            size = QSize(size.width() + view.width() + 8, std::max(size.height(), view.height()));
        QImage all(size, QImage::Format_ARGB32);
        all.fill(QColor(90, 90, 90));
        QPainter painter(&all);
        int x = 0;
        for (const QImage& view : views) {
            painter.drawImage(x, 0, view);
            x += view.width() + 8;
        }
        painter.end();
        app.exit(all.save(arguments[shot + 1]) ? 0 : 1);
    });
    return app.exec();
}
