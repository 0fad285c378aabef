/*
 * Keeps the windows, reports and maintenance commands in the order they were added and finds the
 * latter two by exact name. Registration comes first, lookups after it.
 */
#include "framework/Registry.h"

namespace cks {

void CRegistry::addWindow(const QString& itemName, std::function<QWidget*(const CWindowContext&)> open) {
    m_windows << CMenuCommand{itemName, std::move(open)};
}

void CRegistry::addCommand(CCommandReport report) { m_commands << std::move(report); }

// The pointer leads into the list itself, so it must not be kept across a later addCommand().
const CCommandReport* CRegistry::command(const QString& name) const {
    for (const CCommandReport& report : m_commands)
        if (report.name == name) return &report;
    return nullptr;
}

// Reaches only reports already added; an unknown name changes nothing.
void CRegistry::setChartWriter(const QString& name, decltype(CCommandReport::writeChart) writer) {
    for (CCommandReport& report : m_commands)
        if (report.name == name) report.writeChart = std::move(writer);
}

void CRegistry::addMaintenance(CMaintenanceCommand command) { m_maintenance << std::move(command); }

const CMaintenanceCommand* CRegistry::maintenance(const QString& name) const {
    for (const CMaintenanceCommand& command : m_maintenance)
        if (command.name == name) return &command;
    return nullptr;
}

}  // namespace cks
