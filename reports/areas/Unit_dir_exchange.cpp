/*
 * Lets the user choose a zone, a direction start, a period and a type, then shows the report's
 * main table and two side tables of unclassified traffic. Choosing a zone refills the direction
 * list, and every input change empties the tables through DateTimePicker1Change(). A build starts
 * only after inputProblem() finds nothing wrong; configuredReport() copies the inputs and passes
 * on the holder m_unclassified. When the build ends, showUnclassified() reads the side tables from
 * the current holder. The holder is replaced at each input change and before each build, which
 * keeps results of older inputs out of the grids.
 */
#include "reports/areas/Unit_dir_exchange.h"

#include "core/QueryServices.h"
#include "widgets/AreaSelectors.h"
#include "widgets/DataGrid.h"
#include "widgets/Messages.h"
#include "widgets/ReportPanel.h"
#include "widgets/TableEditor.h"
#include "widgets/TableModel.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace cks {
namespace {

// The grid is created without a parent and gets one when the caller puts it into a layout; the
// model belongs to the window.
CDataGrid* sideGrid(CTableModel* model) {
    auto* grid = new CDataGrid;
    grid->setModel(model);
    return grid;
}

}  // namespace

// The holder exists from the start, so showUnclassified() and configuredReport() can use it before
// any build has run.
TForm_DirExchange::TForm_DirExchange(const CWindowContext& context)
    : CReportWindow(context, QStringLiteral("Телеграфный обмен по направлению")),
      m_inModel(new CTableModel(this)),
      m_outModel(new CTableModel(this)),
      m_unclassified(std::make_shared<CUnclassifiedTraffic>()) {
    panel()->addLabel(QStringLiteral("Зона"));
    DBComboBoxEh_DirectionZone = panel()->addComboBox({}, false);
    DBComboBoxEh_DirectionZone->setObjectName(QStringLiteral("DBComboBoxEh_DirectionZone"));
    panel()->addLabel(QStringLiteral("Направление"));
    ComboBox_Direction = panel()->addComboBox({}, true);
    ComboBox_Direction->setObjectName(QStringLiteral("ComboBox_Direction"));
    // lineEdit() exists only on an editable combo box, so this box must be created with true. The
    // limit covers the length alone; which characters are allowed is checked in inputProblem().
    ComboBox_Direction->lineEdit()->setMaxLength(3);
    Period = new CPeriodSelector(panel(), CAreaPeriod::Kind::Day, true);
    // These pointers are shortcuts to the selector's own widgets, not further widgets.
    ComboBox_Period = Period->ComboBox_Period;
    DateTimePicker1 = Period->DateTimePicker1;
    DateTimePicker2 = Period->DateTimePicker2;
    ComboBox_Type = addAreaTypeBox(panel());
    Button_Update = panel()->addButton(QStringLiteral("Пересчитать"));
    Button_Excel = panel()->addButton(QStringLiteral("Excel"));
    setButtons(Button_Update, Button_Excel, true);

    // The side tables beside the main grid, under their caption.
    StringGrid_In = sideGrid(m_inModel);
    StringGrid_Out = sideGrid(m_outModel);
    StringGrid_In->setExportButton(Button_Excel);
    StringGrid_Out->setExportButton(Button_Excel);
    auto* side = new QWidget;
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(new QLabel(QStringLiteral("Не классифицированные ")));
    auto* sideGrids = new QHBoxLayout;
    sideGrids->addWidget(StringGrid_In);
    sideGrids->addWidget(StringGrid_Out);
    sideLayout->addLayout(sideGrids, 1);
    auto* splitter = new QSplitter(Qt::Horizontal);
    // The splitter must take the grid's place in the layout before the grid moves into it. Once
    // moved, the grid would no longer be in that layout and replaceWidget() would have nothing to
    // find.
    widget()->layout()->replaceWidget(Grid, splitter);
    splitter->addWidget(Grid);
    splitter->addWidget(side);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 1);

    // The zones: nothing chosen at first.
    if (connectForEditing(m_connection, context, this)) {
        // Both lists run in parallel: entry i of names is shown and entry i of zones is kept as
        // item data, from where the code is read later. If no connection opens, the box stays
        // empty and inputProblem() refuses every build.
        QStringList zones, names;
        CQueryServices(m_connection).fillLists(zones, names, CDirExchangeReport::zoneListSql(), true);
        for (qsizetype i = 0; i < zones.size(); ++i) DBComboBoxEh_DirectionZone->addItem(names[i], zones[i]);
    }
    // Qt makes the first item added to an empty combo box the current one, so the choice has to be
    // taken back. This happens before the connections below, so no change slot runs during setup.
    DBComboBoxEh_DirectionZone->setCurrentIndex(-1);

    connect(DBComboBoxEh_DirectionZone, &QComboBox::currentIndexChanged, this,
            &TForm_DirExchange::DBComboBoxEh_DirectionZoneChange);
    // The edit text changes both when a code is typed and when one is picked from the list, so
    // this one signal covers both.
    connect(ComboBox_Direction, &QComboBox::editTextChanged, this, &TForm_DirExchange::DateTimePicker1Change);
    connect(Period, &CPeriodSelector::changed, this, &TForm_DirExchange::DateTimePicker1Change);
    connect(ComboBox_Type, &QComboBox::currentIndexChanged, this, &TForm_DirExchange::DateTimePicker1Change);
    connect(Button_Update, &QPushButton::clicked, this, &TForm_DirExchange::Button_UpdateClick);
    connect(Button_Excel, &QPushButton::clicked, this, &TForm_DirExchange::Button_ExcelClick);
    connect(this, &CReportWindow::buildEnded, this, &TForm_DirExchange::showUnclassified);
}

// Without an open connection the codes stay empty, and the direction can still be typed by hand.
void TForm_DirExchange::DBComboBoxEh_DirectionZoneChange() {
    QStringList codes;
    if (m_connection.isOpen())
        CQueryServices(m_connection)
            .fillList(codes, CDirExchangeReport::directionListSql(), true,
                      {{QString(), DBComboBoxEh_DirectionZone->currentData().toString()}});
    ComboBox_Direction->clear();
    ComboBox_Direction->addItems(codes);
    // Filling the empty box selects its first code, which would narrow the report to that
    // direction; index -1 clears the text again.
    ComboBox_Direction->setCurrentIndex(-1);
    // The box emits editTextChanged only if its text really changes. Going from one zone to
    // another with no direction entered and no codes listed might emit nothing, so the reset is
    // called outright.
    DateTimePicker1Change();
}

void TForm_DirExchange::DateTimePicker1Change() {
    clearUnclassified();
    invalidate();
}

void TForm_DirExchange::clearUnclassified() {
    // A build of the old inputs may still end: its side tables go elsewhere.
    m_unclassified = std::make_shared<CUnclassifiedTraffic>();
    m_inModel->setReportTable(CReportTable());
    m_outModel->setReportTable(CReportTable());
}

// Returns the message for the first problem found, in the order zone, direction, period; an empty
// string means that a build may start.
QString TForm_DirExchange::inputProblem() const {
    if (DBComboBoxEh_DirectionZone->currentIndex() < 0) return QStringLiteral("Выберите зону направления.");
    if (!CDirExchangeReport::isDirectionStart(ComboBox_Direction->currentText()))
        return QStringLiteral("Направление задаётся цифрами или знаком \"-\", не более трёх знаков.");
    if (!Period->period()) return CPeriodSelector::noPeriodMessage();
    return QString();
}

void TForm_DirExchange::Button_UpdateClick() {
    const QString problem = inputProblem();
    if (!problem.isEmpty()) {
        CMessages::show(this, QMessageBox::Warning, windowTitle(), problem);
        return;
    }
    // The holder must be replaced before the build starts. Replaced afterwards, the build would
    // fill the old holder while showUnclassified() looked into the new, empty one.
    clearUnclassified();
    startBuild();
}

void TForm_DirExchange::showUnclassified() {
    // After an input change during a build the current holder is a fresh one that no build has
    // filled, so the side grids stay empty.
    if (!m_unclassified->built) return;
    // The tuples hold pointers to the tables, so no table is copied for the loop. Each model gets
    // its table before the widths are set, because the widths belong to that table's columns.
    for (auto [model, grid, table] : {std::tuple{m_inModel, StringGrid_In, &m_unclassified->in},
                                      std::tuple{m_outModel, StringGrid_Out, &m_unclassified->out}}) {
        model->setReportTable(*table);
        grid->setColumnWidths(table->widths);
        grid->fitColumnsToContents();
    }
}

std::shared_ptr<CReport> TForm_DirExchange::configuredReport() const {
    auto report = std::make_shared<CDirExchangeReport>();
    // Without a period the report serves for its layout only: no build starts.
    report->period = Period->period().value_or(CAreaPeriod{});
    report->type = areaTypeOf(ComboBox_Type);
    // With no zone chosen currentData() is an invalid QVariant and gives an empty zone;
    // Button_UpdateClick() lets no build start in that state.
    report->zone = DBComboBoxEh_DirectionZone->currentData().toString();
    report->direction = ComboBox_Direction->currentText();
    report->unclassified = m_unclassified;
    return report;
}

}  // namespace cks
