/*
 * A text field whose searches are run by the grid, with a label for a search that found nothing.
 * An event filter on the field turns Enter, the find keys and Esc into findNext() or closeBar()
 * before the field or a window shortcut gets them. Each show or hide emits shownOrHidden(), and
 * place() puts the bar at the line it is given.
 */
#include "widgets/GridFindBar.h"

#include "widgets/DataGrid.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace cks {
namespace {
constexpr int kMargin = 4;
}  // namespace

CGridFindBar::CGridFindBar(CDataGrid* grid)
    : QFrame(grid), m_grid(grid), m_text(new QLineEdit(this)), m_notice(new QLabel(this)) {
    setObjectName(QStringLiteral("findBar"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);  // the grid paints nothing below its footer
    m_text->setObjectName(QStringLiteral("findText"));
    m_text->setPlaceholderText(QStringLiteral("Текст ячейки"));
    m_text->setClearButtonEnabled(true);
    m_text->setMinimumWidth(fontMetrics().averageCharWidth() * 24);
    m_text->installEventFilter(this);
    m_notice->setStyleSheet(QStringLiteral("color: #b00000"));  // as a problem in a window's status
    auto* closeButton = new QToolButton(this);
    closeButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    closeButton->setToolTip(QStringLiteral("Закрыть (Esc)"));
    closeButton->setAutoRaise(true);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(6);
    layout->addWidget(new QLabel(QStringLiteral("Найти:"), this));
    layout->addWidget(m_text);
    layout->addWidget(m_notice);
    layout->addStretch(1);
    layout->addWidget(closeButton);
    // textEdited comes from the user's typing alone, so the notice goes as soon as the text it
    // spoke of changes.
    connect(m_text, &QLineEdit::textEdited, m_notice, &QLabel::clear);
    connect(closeButton, &QToolButton::clicked, this, &CGridFindBar::closeBar);
    // Hidden explicitly, so that showing the grid does not show the bar with it.
    hide();
}

QString CGridFindBar::text() const { return m_text->text(); }

QString CGridFindBar::notice() const { return m_notice->text(); }

void CGridFindBar::open() {
    show();
    m_text->selectAll();
    m_text->setFocus();
}

void CGridFindBar::closeBar() {
    hide();
    m_grid->setFocus();
}

void CGridFindBar::findNext(bool backwards) {
    if (text().isEmpty()) {
        open();
        return;
    }
    show();  // F3 in the grid after Esc: the bar tells what it looked for
    m_notice->setText(m_grid->findNext(text(), backwards) ? QString() : QStringLiteral("Не найдено"));
}

// The viewport's geometry is in the grid's coordinates. The bar starts at the frame, so it also
// runs below whatever stands left of the viewport, and ends at the viewport's last pixel: with a
// frame of 1 and right() of 399 it is 399 wide.
void CGridFindBar::place(int top) {
    const QRect data = m_grid->viewport()->geometry();
    setGeometry(m_grid->frameWidth(), top, data.right() + 1 - m_grid->frameWidth(), sizeHint().height());
}

// Comes also when the grid itself is shown again with the bar open, not only from open() and
// findNext().
void CGridFindBar::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    emit shownOrHidden();
}

void CGridFindBar::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    emit shownOrHidden();
}

bool CGridFindBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_text || (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride))
        return QFrame::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter counts as next only without Shift; with Shift it falls to the line below.
    const bool next = key->matches(QKeySequence::FindNext) || (enter && !(key->modifiers() & Qt::ShiftModifier));
    const bool previous = key->matches(QKeySequence::FindPrevious) || (enter && (key->modifiers() & Qt::ShiftModifier));
    const bool escape = key->key() == Qt::Key_Escape;
    if (!next && !previous && !escape) return QFrame::eventFilter(watched, event);
    // These keys are the bar's, whatever the window binds them to.
    if (event->type() == QEvent::ShortcutOverride) {
        // An accepted override makes Qt send the key on as an ordinary KeyPress instead of firing
        // the shortcut; the search or closing happens on that second event.
        event->accept();
        return true;
    }
    if (escape)
        closeBar();
    else
        findNext(previous);
    return true;
}

}  // namespace cks
