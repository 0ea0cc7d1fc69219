// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/read_date_text.h"

#include <optional>

#include "calc/date_text.h"
#include "calc/date_text_in_force.h"
#include "calendar/failure.h"

namespace chronika {

DateRead ReadDateText(std::string_view text, const DateContext& context, DateForms forms)
{
    const RegionalSettings& settings = *context.Settings;
    try {
        DateRead read;
        if (IsGregorianAlways(*context.Calendar)) {
            read.Label = YmdFromText(text, settings, context.CurrentYear);
        } else {
            const DateInForce inForce =
                DateInForceFromText(text, settings, context.CurrentYear, *context.Calendar);
            read.Label = inForce.Label;
            read.Kind = inForce.Kind;
            const Ymd day = YmdFromDaySerial(inForce.Date);
            read.Days = DateInterval{day, day};
            return read;
        }
        read.Days = DateInterval{read.Label, read.Label};
        return read;
    } catch (const Failure&) {
        if (forms.Gedcom) {
            if (const std::optional<DateInterval> interval = GedcomDateFromText(text, settings)) {
                DateRead read;
                read.Days = *interval;
                read.Label = interval->First;
                return read;
            }
        }
        throw;
    }
}

} // namespace chronika
