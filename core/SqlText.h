#pragma once
#include "core/DbConnection.h"

namespace cks {

// A statement as a person, a log or the mariadb client sees it: its bound values
// written in where their placeholders stand, texts and dates quoted by the driver
// of `connection`, numbers as they are, null as null.
QString sqlWithValues(const CDbConnection& connection, const QString& sql, const CBindings& bindings);

}  // namespace cks
