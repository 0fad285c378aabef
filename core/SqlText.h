#pragma once
#include "core/DbConnection.h"

namespace cks {

// A statement as a person, a log or the mariadb client sees it: its bound values
// written in where their placeholders stand, texts and dates quoted by the driver
// of `connection`, numbers as they are, null as null.
QString sqlWithValues(const CDbConnection& connection, const QString& sql, const CBindings& bindings);

// Whether the statement names the placeholder (":from" in "r_date>=:from", not in ":from2").
bool namesPlaceholder(const QString& sql, const QString& name);

}  // namespace cks
