// SPDX-License-Identifier: GPL-3.0-or-later
// The Birth Range window as start-up wires it to the rest of the program:
// F1 asks the program's help for the window's own topic, which explains
// every control, and the port another window is handed opens a person.
#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include "tests/startup/program_fixture.h"
#include "ui/birth_range/birth_range_window.h"
#include "ui/fields/age_field.h"
#include "ui/help/help_file.h"

namespace chronika {
namespace {

class BirthRangeWiringTest : public QObject {
    Q_OBJECT
private slots:
    void f1_asks_the_program_s_help_for_the_window_s_topic();
    void the_topic_explains_every_control_of_the_window();
    void the_port_start_up_hands_out_opens_a_person();
};

void BirthRangeWiringTest::f1_asks_the_program_s_help_for_the_window_s_topic()
{
    QTemporaryDir folder;
    testing::WidgetTestFixture fixture;
    testing::ProgramRun run(folder.filePath(QStringLiteral("chronika.ini")));
    run.Start();
    BirthRangeWindow& window = run.program->BirthRange();
    window.ShowTool();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.YearsField()->setFocus(Qt::TabFocusReason);
    run.help.requests.clear();
    QTest::keyClick(window.YearsField(), Qt::Key_F1);

    QCOMPARE(run.help.requests.size(), 1);
    const HelpRequest& request = run.help.requests[0];
    QCOMPARE(request.command, HelpCommand::Key);
    QCOMPARE(request.keyword, QStringLiteral("birth range"));
    QCOMPARE(request.owner, &window);
    // The keyword leads to the window's topic in the help file itself.
    const HelpFile help = HelpFile::Load(QStringLiteral(CHRONIKA_HELP_SOURCE));
    QVERIFY2(help.IsLoaded(), qPrintable(help.Error()));
    QVERIFY(help.TopicForKeyword(request.keyword));
    QCOMPARE(help.TopicForKeyword(request.keyword)->id, QStringLiteral("birth-ranges"));
    QVERIFY(fixture.Failures().isEmpty());
    run.Exit();
}

// Every label and button of the window, without its access key, appears
// in bold in the topic, where the topic tells what it does.
void BirthRangeWiringTest::the_topic_explains_every_control_of_the_window()
{
    testing::WidgetTestFixture fixture;
    BirthRangeWindow window(testing::DayFirstEnglish(), &testing::FixedToday);
    const HelpFile help = HelpFile::Load(QStringLiteral(CHRONIKA_HELP_SOURCE));
    const HelpTopic* topic = help.TopicForKeyword(QStringLiteral("birth range"));
    QVERIFY(topic);
    QStringList captions;
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->buddy())
            captions << label->text();
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        captions << button->text();
    QStringList missing;
    for (QString caption : captions) {
        caption.remove(QLatin1Char('&'));
        if (caption.isEmpty()) // the fields' own arrow buttons
            continue;
        if (!topic->body.contains(QStringLiteral("<b>") + caption.toHtmlEscaped() + QStringLiteral("</b>")))
            missing << caption;
    }
    QCOMPARE(missing.join(QLatin1Char('|')), QString());
}

void BirthRangeWiringTest::the_port_start_up_hands_out_opens_a_person()
{
    QTemporaryDir folder;
    testing::WidgetTestFixture fixture;
    testing::ProgramRun run(folder.filePath(QStringLiteral("chronika.ini")));
    run.Start();
    BirthRangePort& port = run.program->BirthRangePersons();
    port.OpenPerson(QStringLiteral("Mary Holt"),
                    {{"EW1851", "45", "", "", ""}, {"EW1861", "55", "", "", ""}});
    BirthRangeWindow& window = run.program->BirthRange();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(window.PersonsList()->currentItem()->text(), QStringLiteral("Mary Holt"));
    QCOMPARE(window.RecordsTable()->rowCount(), 2);
    QCOMPARE(window.EarliestLabel()->text(), QStringLiteral("08 Apr 1805"));
    QVERIFY(fixture.Failures().isEmpty());
    run.Exit();
}

} // namespace
} // namespace chronika

CHRONIKA_WIDGET_TEST_MAIN(chronika::BirthRangeWiringTest)
#include "birth_range_wiring_test.moc"
