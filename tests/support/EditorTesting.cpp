/*
 * Drives table editors through synthetic key and mouse events: typeInto() picks the cell, gets its
 * editor open and hands the text to typeKeys(), which sends it one character at a time.
 */
#include "tests/support/EditorTesting.h"

#include "widgets/DataGrid.h"

#include <QToolButton>
#include <QtTest>

namespace editortest {

void typeKeys(QWidget* widget, const QString& text) {
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(character.toUpper().unicode()), QString(character),
                            Qt::NoModifier);
}

bool typeInto(cks::CTableEditor* editor, int row, int column, const QString& text) {
    cks::CDataGrid* grid = editor->grid();
    grid->setCurrentIndex(editor->model()->index(row, column));
    if (!grid->openEditor()) QTest::keyClick(grid, Qt::Key_F2);
    QWidget* cell = grid->openEditor();
    if (!cell) return false;
    QTest::keyClick(cell, Qt::Key_A, Qt::ControlModifier);  // what the cell held goes
    if (text.isEmpty())
        QTest::keyClick(cell, Qt::Key_Delete);
    else
        typeKeys(cell, text);
    return true;
}

void click(cks::CTableEditor* editor, cks::CNavigatorButton button) {
    QTest::mouseClick(editor->button(button), Qt::LeftButton);
}

}  // namespace editortest
