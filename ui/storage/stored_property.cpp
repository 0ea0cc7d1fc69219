// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/storage/stored_property.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "settings/profile_file.h"

namespace chronika {

namespace {

// Turns control properties into settings text and back. Each factory wraps the window's typed
// getter and setter in two text functions: the getter's result is formatted when the section is
// written, and the stored text is parsed before the setter is called. The trimming and number
// helpers serve both directions, so that what one run writes the next accepts. Text that fails to
// parse as a number or a check state never reaches its setter.
bool IsBlankOrControl(QChar c)
{
    return c == u' ' || c.category() == QChar::Other_Control;
}

QString TrimmedOfControls(const QString& text)
{
    qsizetype first = 0;
    // Here last is one past the end, so a text of blanks alone finishes with first equal to last
    // and gives an empty string.
    qsizetype last = text.size();
    while (first < last && IsBlankOrControl(text[first]))
        ++first;
    while (last > first && IsBlankOrControl(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

// Shortest text that reads back as the same double (never more than 17
// significant digits), whatever the user's locale: 5 -> "5", 0.1 -> "0.1".
QString NumberText(double value)
{
    // The longest shortest-form double, such as -2.2250738585072014e-308, takes 24 characters, so
    // 32 always suffice and the error code needs no test.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general);
    // to_chars writes no terminating zero, so the length comes from the returned pointer.
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

std::optional<double> NumberFromText(const QString& text)
{
    std::string bytes = TrimmedOfControls(text).toStdString();
    // from_chars takes no "+" sign; it would take "inf" and "nan", which are
    // no numbers here.
    if (!bytes.empty() && bytes.front() == '+') {
        bytes.erase(0, 1);
        // Without this test "+-5" would lose its plus sign and be read as -5.
        if (!bytes.empty() && bytes.front() == '-')
            return std::nullopt;
    }
    if (bytes.empty() || bytes.find_first_not_of("0123456789.eE+-") != std::string::npos)
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(bytes.data(), bytes.data() + bytes.size(), value);
    // Requiring end to reach the last byte refuses "5-3", of which from_chars would take only the
    // 5; "1e999" is refused through the error code as out of range.
    if (error != std::errc() || end != bytes.data() + bytes.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

StoredProperty::StoredProperty(QString key, std::function<QString()> stored,
                               std::function<void(const QString&)> restore)
    : key_(std::move(key)), stored_(std::move(stored)), restore_(std::move(restore))
{
}

StoredProperty StoredProperty::Text(QString key, std::function<QString()> get,
                                    std::function<void(const QString&)> set)
{
    // The lambdas hold copies of get and set and call them at each write or read, so whatever
    // those refer to must outlive the property.
    return StoredProperty(
        std::move(key), [get] { return TrimmedOfControls(get()); },
        [set](const QString& stored) { set(TrimmedOfControls(stored)); });
}

StoredProperty StoredProperty::ItemIndex(QString key, std::function<int()> get, std::function<void(int)> set)
{
    return StoredProperty(
        std::move(key), [get] { return QString::number(get()); },
        [set](const QString& stored) {
            set(ProfileIntegerFromText(TrimmedOfControls(stored).toStdString()).value_or(0));
        });
}

StoredProperty StoredProperty::Number(QString key, std::function<double()> get,
                                      std::function<void(double)> set)
{
    return StoredProperty(
        std::move(key), [get] { return NumberText(get()); },
        [set](const QString& stored) {
            if (const auto value = NumberFromText(stored))
                set(*value);
        });
}

StoredProperty StoredProperty::Checked(QString key, std::function<bool()> get, std::function<void(bool)> set)
{
    return StoredProperty(
        std::move(key), [get] { return get() ? QStringLiteral("True") : QStringLiteral("False"); },
        [set](const QString& stored) {
            const QString text = TrimmedOfControls(stored);
            if (text.compare(u"True", Qt::CaseInsensitive) == 0)
                set(true);
            else if (text.compare(u"False", Qt::CaseInsensitive) == 0)
                set(false);
        });
}

} // namespace chronika
