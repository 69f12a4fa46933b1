#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

namespace hotel {

// "项目备注": the note of one charge line. Shows the goods name and the current note.
class TdlgXMmem : public QDialog {
    Q_OBJECT
public:
    TdlgXMmem(const QString &goodsName, const QString &note, QWidget *parent = nullptr);

    // The note when the user confirms, an empty text when he cancels.
    static QString ask(const QString &goodsName, const QString &note, QWidget *parent = nullptr);
    QString note() const;

private:
    QLineEdit *m_edtXMname;
    QPlainTextEdit *m_memo1;
};

} // namespace hotel
