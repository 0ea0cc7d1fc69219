// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/widget_support/widget_test_fixture.h"
#include "ui/storage/stored_property.h"

#include <QLocale>
#include <QTest>
#include <clocale>

namespace chronika {

// Checks the text a StoredProperty hands over for the settings file and how it reads a stored
// number back. Each property is built from a getter and a setter lambda; the tests of writing call
// StoredValue, which draws on the getter, and the test of reading calls Restore, which reports
// through the setter, so the lambda a case does not need is a stub. Qt Test fills a table from the
// slot ending in _data, then runs the slot of the same name once for each row.
class StoredPropertyTest : public QObject {
    Q_OBJECT

private slots:
    void number_is_written_in_shortest_form_with_a_point_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("written");
        QTest::newRow("whole number has no fraction") << 5.0 << "5";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("three digits") << 999.0 << "999";
        QTest::newRow("negative") << -3.0 << "-3";
        QTest::newRow("fraction with a point") << 12.5 << "12.5";
        // The double nearest to 0.1 is not exactly 0.1: at seventeen digits it would read
        // 0.10000000000000001. The shortest text that reads back as the same double is expected
        // instead.
        QTest::newRow("tenth stays short") << 0.1 << "0.1";
        // Sixteen digits already identify this double, so a seventeenth must not appear.
        QTest::newRow("seventeen digits at most") << 1.0 / 3.0 << "0.3333333333333333";
    }
    void number_is_written_in_shortest_form_with_a_point()
    {
        QFETCH(double, value);
        QFETCH(QString, written);
        // A user locale with a decimal comma must not reach the file. ctest
        // builds de_DE.UTF-8 for this test (chronika_test_locales).
        QVERIFY2(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), "locale de_DE.UTF-8 cannot be loaded");
        // Qt keeps a default locale apart from the C library's, so both are set to German; number
        // formatting that followed either one could turn 12.5 into "12,5".
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const auto property = StoredProperty::Number(
            "Days_Value", [value] { return value; }, [](double) {});
        QCOMPARE(property.StoredValue(), written);
        // Both locales belong to the whole process, and German ones left in place would carry over
        // into the tests that follow.
        std::setlocale(LC_NUMERIC, "C");
        QLocale::setDefault(QLocale::c());
    }

    void text_is_written_trimmed_of_blanks_and_control_characters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::newRow("qualifier Abt loses its trailing blank") << "Abt "
                                                                << "Abt";
        QTest::newRow("qualifier C loses its trailing blank") << "C "
                                                              << "C";
        QTest::newRow("empty qualifier stays empty") << ""
                                                     << "";
        // Only the ends are trimmed: two blanks go in front and four behind, while the two between
        // the slashes stay.
        QTest::newRow("blank date template keeps its inner blanks") << "  /  /    "
                                                                    << "/  /";
        // The literal is split because a hex escape takes in every hex digit after it: unsplit,
        // \x01 would swallow the 05 of the date.
        QTest::newRow("tabs and control characters go") << QString("\t\x01"
                                                                   "05/03/1850\r\x7f")
                                                        << "05/03/1850";
        QTest::newRow("inner control character stays") << QString("a\tb") << QString("a\tb");
    }
    void text_is_written_trimmed_of_blanks_and_control_characters()
    {
        QFETCH(QString, text);
        QFETCH(QString, written);
        const auto property = StoredProperty::Text(
            "DateExt_Text", [text] { return text; }, [](const QString&) {});
        QCOMPARE(property.StoredValue(), written);
    }

    void check_mark_and_index_are_written_as_the_file_holds_them()
    {
        QCOMPARE(StoredProperty::Checked(
                     "A", [] { return true; }, [](bool) {})
                     .StoredValue(),
                 QString("True"));
        QCOMPARE(StoredProperty::Checked(
                     "A", [] { return false; }, [](bool) {})
                     .StoredValue(),
                 QString("False"));
        QCOMPARE(StoredProperty::ItemIndex(
                     "A", [] { return -1; }, [](int) {})
                     .StoredValue(),
                 QString("-1"));
    }

    void stored_number_is_read_with_a_point_or_left_unchanged_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("applied"); // "unchanged" when the setter is not called
        QTest::newRow("whole number") << "14"
                                      << "14";
        QTest::newRow("point is the decimal separator") << "12.5"
                                                        << "12.5";
        QTest::newRow("blanks around are trimmed") << " 7 "
                                                   << "7";
        QTest::newRow("plus sign") << "+7"
                                   << "7";
        QTest::newRow("comma is no separator") << "12,5"
                                               << "unchanged";
        QTest::newRow("word") << "abc"
                              << "unchanged";
        QTest::newRow("infinity is no number") << "inf"
                                               << "unchanged";
        QTest::newRow("two signs") << "+-7"
                                   << "unchanged";
        QTest::newRow("empty") << ""
                               << "unchanged";
    }
    void stored_number_is_read_with_a_point_or_left_unchanged()
    {
        QFETCH(QString, stored);
        QFETCH(QString, applied);
        // QString::number never yields this word, so it is still here at the end only if Restore
        // did not call the setter.
        QString result = "unchanged";
        // The setter turns the number back into text, so " 7 " and "+7" both arrive as "7".
        StoredProperty::Number(
            "Days_Value", [] { return 0.0; }, [&result](double v) { result = QString::number(v); })
            .Restore(stored);
        QCOMPARE(result, applied);
    }
};

} // namespace chronika

CHRONIKA_WIDGET_TEST_MAIN(chronika::StoredPropertyTest)
#include "stored_property_test.moc"
