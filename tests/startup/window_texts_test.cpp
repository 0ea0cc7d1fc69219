// SPDX-License-Identifier: GPL-3.0-or-later
// Every text a user reads on the program's windows (main window, log,
// Calendars, Birth Range, About box, help viewer) is what the source says:
// no UTF-8 read as Latin-1 ("Calendarsâ€¦" for "Calendars…"), no character
// lost on the way (U+FFFD). A text can only go wrong where it leaves ASCII,
// so each text holding other characters must stand in the sources as it is
// shown.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDirIterator>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTest>

#include "tests/startup/program_fixture.h"
#include "ui/about/about_box.h"
#include "ui/birth_range/birth_range_window.h"
#include "ui/calendars/calendars_window.h"
#include "ui/help/help_viewer.h"

using namespace chronika;
using namespace chronika::testing;

namespace {

// What each widget and action shows or says of itself, named for a message:
// "ChronikaFm/Calendars text".
QList<std::pair<QString, QString>> ShownTexts(QWidget& window)
{
    QList<std::pair<QString, QString>> texts;
    const auto add = [&texts](const QObject* owner, const char* what, const QString& text) {
        if (!text.isEmpty())
            texts.append({owner->objectName() + u' ' + QLatin1String(what), text});
    };
    add(&window, "title", window.windowTitle());
    for (const QAction* action : window.findChildren<QAction*>()) {
        add(action, "text", action->text());
        add(action, "tip", action->toolTip());
        add(action, "status tip", action->statusTip());
    }
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        add(widget, "tool tip", widget->toolTip());
        add(widget, "accessible name", widget->accessibleName());
        add(widget, "accessible description", widget->accessibleDescription());
        if (const auto* menu = qobject_cast<const QMenu*>(widget))
            add(menu, "title", menu->title());
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            add(button, "text", button->text());
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            add(label, "text", label->text());
        if (const auto* group = qobject_cast<const QGroupBox*>(widget))
            add(group, "title", group->title());
        if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
            add(edit, "placeholder", edit->placeholderText());
        if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                add(tabs, "tab", tabs->tabText(i));
                add(tabs, "tab tip", tabs->tabToolTip(i));
            }
        }
        if (const auto* list = qobject_cast<const QComboBox*>(widget)) {
            for (int i = 0; i < list->count(); ++i) {
                add(list, "entry", list->itemText(i));
                add(list, "entry tip", list->itemData(i, Qt::ToolTipRole).toString());
            }
        }
    }
    return texts;
}

// The program's own sources, where every shown text is written.
QString Sources()
{
    QString all;
    for (const char* folder : {"ui", "calc", "calendar"}) {
        QDirIterator files(QStringLiteral(CHRONIKA_SOURCE_DIR "/") + QLatin1String(folder),
                           {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext())
            all += ReadFile(files.next());
    }
    return all;
}

bool IsAscii(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Pieces of text that mark UTF-8 read as Latin-1 or Windows-1252, or a
// character lost.
const QStringList MojibakeMarks{QStringLiteral("\u00E2\u20AC"), QStringLiteral("\u00E2\u0080"),
                                QStringLiteral("\u00C3"), QStringLiteral("\u00C2"), QStringLiteral("\uFFFD")};

} // namespace

class WindowTextsTest : public QObject {
    Q_OBJECT
private slots:
    void every_window_shows_its_texts_as_written()
    {
        WidgetTestFixture fixture;
        QTemporaryDir settings;
        ProgramRun run(settings.filePath(QStringLiteral("chronika.ini")));
        run.Main().CalendarsAction()->trigger();
        QVERIFY(run.Main().Calendars() != nullptr);
        HelpViewer help;
        QWidget* windows[] = {&run.Main(),
                              &run.Log(),
                              run.Main().Calendars(),
                              &run.program->BirthRange(),
                              &run.program->AboutBox(),
                              &help};

        const QString sources = Sources();
        QVERIFY(!sources.isEmpty());
        int beyondAscii = 0;
        for (QWidget* window : windows) {
            const auto texts = ShownTexts(*window);
            QVERIFY2(!texts.isEmpty(), qPrintable(window->objectName()));
            for (const auto& [where, text] : texts) {
                for (const QString& mark : MojibakeMarks)
                    QVERIFY2(!text.contains(mark), qPrintable(where + QStringLiteral(": ") + text));
                if (IsAscii(text))
                    continue;
                ++beyondAscii;
                QVERIFY2(sources.contains(text),
                         qPrintable(where + QStringLiteral(" not in the sources: ") + text));
            }
        }
        // The walk reached texts beyond ASCII: "&Calendars…" at least.
        QVERIFY(beyondAscii > 0);
        QCOMPARE(run.Main().CalendarsAction()->text(), QStringLiteral("&Calendars\u2026"));
        QVERIFY(fixture.Failures().isEmpty());
    }
};

CHRONIKA_WIDGET_TEST_MAIN(WindowTextsTest)
#include "window_texts_test.moc"
