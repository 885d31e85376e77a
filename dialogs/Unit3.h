#pragma once
// The usage dialog: a short guide in an editable memo, and a button that puts
// the dialog away with whatever the user typed into it.

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

class TForm3 : public QWidget {
    Q_OBJECT

public:
    TForm3();
    ~TForm3() override;

    QPlainTextEdit* Memo1;
    QPushButton* Button1;
    // The guide to the charts' tools in Memo1's place, and the button that
    // turns between the two guides.
    QPlainTextEdit* Memo2;
    QPushButton* Button2;

    // Hides the dialog; the memo keeps its text for the next showing.
    void Button1Click();
    void Button2Click();
};

extern TForm3* Form3;
