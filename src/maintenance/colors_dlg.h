#pragma once

// "Colors": the data editors give a colour to each category of the
// maintenance checks' findings. Colours go into g_arrColors at once; the
// caller writes "Colors.cfg" when the dialog ends with "Save".

#include <QDialog>

class QComboBox;
class QLabel;

class CColorsDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CColorsDlg(QWidget* parent = nullptr);

    // Shows the selected category's description, nothing without a selection.
    void OnSelchangeCategory();
    // Asks for the selected category's colour (no initial colour) and puts it
    // into g_arrColors; nothing without a selection or when cancelled.
    void OnSetColor();

private:
    QComboBox* m_pCategoryList = nullptr;
    QLabel* m_pDescription = nullptr;
};

// Runs the dialog modally; true when it ended with "Save".
bool RunColorsDlg(QWidget* parent);
