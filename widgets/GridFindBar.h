#pragma once
#include <QFrame>

class QLabel;
class QLineEdit;

namespace cks {

class CDataGrid;

// The find bar of a grid (Ctrl+F), below the grid's rows and footer: the rows
// give it room, so it covers no cell. Enter or F3 goes to the next cell that
// shows the text, Shift with either to the one before; it says so when no cell
// does. Esc closes it and gives the keys back to the grid.
class CGridFindBar : public QFrame {
    Q_OBJECT
public:
    explicit CGridFindBar(CDataGrid* grid);

    // Shown, with its text selected for typing over.
    void open();
    // From the grid's current cell on, the bar shown (the keys stay where they
    // are); an empty text opens the bar instead.
    void findNext(bool backwards);
    QString text() const;
    // "Не найдено" after a search that found nothing, else empty.
    QString notice() const;
    // Its place under the grid's data area, `top` the line below the footer.
    void place(int top);

signals:
    void shownOrHidden();  // the grid's rows make room for it or take it back

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void closeBar();

    CDataGrid* m_grid;
    QLineEdit* m_text;
    QLabel* m_notice;
};

}  // namespace cks
