#pragma once
#include <QFrame>

class QLabel;
class QLineEdit;

namespace cks {

class CDataGrid;

// The find bar of a grid (Ctrl+F), over the grid's top right corner: Enter or F3
// goes to the next cell that shows the text, Shift with either to the one before;
// it says so when no cell does. Esc closes it and gives the keys back to the grid.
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
    // Keeps to the corner of the grid's data area.
    void place();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void closeBar();

    CDataGrid* m_grid;
    QLineEdit* m_text;
    QLabel* m_notice;
};

}  // namespace cks
