// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One person of the Birth Range window: a name and the age records found
// for them. The window keeps several, one of them selected.
#include <QString>
#include <vector>

#include "calc/written_record.h"

namespace chronika {

struct BirthRangePerson {
    QString Name;
    std::vector<WrittenRecord> Records;
    friend bool operator==(const BirthRangePerson&, const BirthRangePerson&) = default;
};

} // namespace chronika
