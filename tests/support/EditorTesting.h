#pragma once
#include "widgets/TableEditor.h"

#include <QString>

class QWidget;

// What the editor tests share: typing into cells and clicking the navigator, as a
// user does, through the widgets' own key and mouse events.
namespace editortest {

// Sends the text as key presses to the widget (any script, unlike QTest::keyClicks).
void typeKeys(QWidget* widget, const QString& text);

// Makes the cell current, opens its editor with F2 (unless it is open there
// already) and replaces what the editor holds with the text. The editor stays
// open, as when the user goes straight to a button. False when no editor opens.
bool typeInto(cks::CTableEditor* editor, int row, int column, const QString& text);

// A click on a button of the editor's navigator bar.
void click(cks::CTableEditor* editor, cks::CNavigatorButton button);

}  // namespace editortest
