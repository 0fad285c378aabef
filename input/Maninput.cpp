/*
 * Edits four figures of one day in dstats. The date drives the window: each change of InpDate runs
 * load(), which fills the boxes and turns them on or off. ExecButtonClick() checks all figures,
 * writes them and moves the date on, which loads the next day. The order of edits() is shared by
 * the columns of the select and the values of the update, so the three have to change together.
 */
#include "input/Maninput.h"

#include "framework/Periods.h"
#include "widgets/DateEdit.h"
#include "widgets/Messages.h"
#include "widgets/TableEditor.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include <limits>

namespace cks {
namespace {

// Limits the first two boxes to 999999; the other two are bounded by figure() alone.
constexpr int kShortFieldLength = 6;

// A figure as typed: a whole number from 0 up to what the column holds, else -1.
qint64 figure(const QString& text) {
    // " 15 " gives 15; an empty text, "-3" and "3000000000" give -1. No accepted figure is
    // negative, so -1 can mark a bad one.
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok && value >= 0 && value <= std::numeric_limits<int>::max() ? value : -1;
}

}  // namespace

TManualInput::TManualInput(const CWindowContext& context) {
    setWindowTitle(QStringLiteral("Ручной ввод"));
    setWindowFlags(Qt::SubWindow | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* content = new QWidget;
    auto* form = new QFormLayout(content);
    // Starts at today so that setting yesterday at the end of the constructor is a real change:
    // dateChanged is not emitted for an equal date, and nothing would be loaded.
    InpDate = new CDateEdit(QDate::currentDate(), content);
    form->addRow(QStringLiteral("Данные за"), InpDate);
    RTlfEdit = new QLineEdit(content);
    RTlfEdit->setMaxLength(kShortFieldLength);
    SServEdit = new QLineEdit(content);
    SServEdit->setMaxLength(kShortFieldLength);
    RSchemeEdit = new QLineEdit(content);
    RCriptEdit = new QLineEdit(content);
    form->addRow(QStringLiteral("Принято по телефону"), RTlfEdit);
    form->addRow(QStringLiteral("Передано служебных в другие ЦКС"), SServEdit);
    form->addRow(QStringLiteral("Принято циркуляров"), RSchemeEdit);
    form->addRow(QStringLiteral("Принято криптов"), RCriptEdit);
    ExecButton = new QPushButton(QStringLiteral("Выполнить"), content);
    ExecButton->setDefault(true);
    ExecButton->setAutoDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Отменить"), content);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ExecButton);
    buttons->addWidget(CancelButton);
    form->addRow(buttons);
    setWidget(content);
    layout()->setSizeConstraint(QLayout::SetFixedSize);  // a small window of fixed size

    for (QLineEdit* edit : edits()) connect(edit, &QLineEdit::returnPressed, this, &TManualInput::ExecButtonClick);
    connect(ExecButton, &QPushButton::clicked, this, &TManualInput::ExecButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TManualInput::CancelButtonClick);
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &TManualInput::CancelButtonClick);
    // Has to be connected before the date is set below, as that signal does the first load.
    connect(InpDate, &QDateEdit::dateChanged, this, &TManualInput::ChangeDate);

    // Comes before the first load, which needs the open connection. The result is not looked at
    // here: load() asks isOpen() itself and leaves the boxes empty and off without one.
    connectForEditing(m_connection, context, this);
    InpDate->setDate(yesterday());  // FormCreate: the day before today, loaded at once
}

TManualInput::~TManualInput() { ManualInput = nullptr; }

QList<QLineEdit*> TManualInput::edits() const { return {RTlfEdit, SServEdit, RSchemeEdit, RCriptEdit}; }

void TManualInput::ChangeDate() { load(); }

void TManualInput::load() {
    QStringList values;
    int rows = 0;
    if (m_connection.isOpen()) {
        try {
            CQuery query(m_connection);
            query.setSql(QStringLiteral("select r_tlf, s_serv, scheme, cript from dstats where date=:day"),
                         {{QStringLiteral(":day"), InpDate->date()}});
            query.open();
            // Counts the rows beyond the first as well, because the update finds its row by date
            // alone: with no row it would change nothing, with two it would overwrite both.
            for (; query.next(); ++rows)
                values = {query.text(0), query.text(1), query.text(2), query.text(3)};
        } catch (const CDbError& error) {
            CMessages::error(this, plainChangeError(error));
        }
    }
    // Only a day with exactly one row can be edited.
    const bool editable = rows == 1;
    const QList<QLineEdit*> boxes = edits();
    for (int i = 0; i < boxes.size(); ++i) {
        boxes[i]->setText(editable ? values.value(i) : QString());
        boxes[i]->setEnabled(editable);
    }
    ExecButton->setEnabled(editable);
}

void TManualInput::ExecButtonClick() {
    if (!ExecButton->isEnabled()) return;
    QList<qint64> figures;
    // All four are checked before anything is written, so a bad figure leaves the whole day as it
    // was.
    for (QLineEdit* edit : edits()) figures << figure(edit->text());
    // The first bad box is reported: figures of 5, -1, 3, -1 give position 1, which is SServEdit.
    if (const qsizetype bad = figures.indexOf(-1); bad >= 0) {
        QLineEdit* edit = edits().at(bad);
        // The casts rely on the constructor: the content's layout is a QFormLayout, and addRow()
        // with a text makes a QLabel, whose text names the field in the message.
        const auto* form = static_cast<QFormLayout*>(widget()->layout());
        CMessages::invalidValue(this, static_cast<QLabel*>(form->labelForField(edit))->text());
        edit->setFocus();
        edit->selectAll();
        return;
    }
    try {
        const CDbWork work(m_connection);  // on a live session: one lost meanwhile is opened anew
        m_connection.execute(
            QStringLiteral("update dstats set r_tlf=:tlf, s_serv=:serv, scheme=:scheme, cript=:cript where date=:day"),
            {{QStringLiteral(":tlf"), figures[0]},
             {QStringLiteral(":serv"), figures[1]},
             {QStringLiteral(":scheme"), figures[2]},
             {QStringLiteral(":cript"), figures[3]},
             {QStringLiteral(":day"), InpDate->date()}});
    } catch (const CDbError& error) {
        // Not saved: the day stays, with what was typed.
        CMessages::error(this, plainChangeError(error));
        return;
    }
    m_connection.changed();
    // A next day without exactly one row comes up with empty boxes and the button off.
    InpDate->setDate(InpDate->date().addDays(1));  // on to the next day, loaded at once
}

void TManualInput::CancelButtonClick() { close(); }

}  // namespace cks
