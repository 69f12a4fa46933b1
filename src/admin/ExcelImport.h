#pragma once

// The Excel import: workbooks read as text grids (.xls through FreeXL, .xlsx directly), mapped onto the
// importable columns of one table through cfg_import, converted into a preview and written in one
// transaction.

#include "data/Result.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace hotel {

class Database;

struct Sheet {
    QString name;
    QStringList columns;     // the first row
    QList<QStringList> rows; // the rows below it, as wide as columns
};

struct Workbook {
    QList<Sheet> sheets;
};

// Reads every sheet. Whole numbers stay whole ("13800000000"), dates become "yyyy-MM-dd" (with the
// time when there is one). An unreadable file is refused with a message, never thrown.
Result readWorkbook(const QString &path, Workbook &out);

// The tables an import may write: identifiers never come from a workbook or a setting.
bool isImportTable(const QString &table);

struct ImportMapping {
    QString field;       // S_Field: a real column of the table
    QString caption;     // F_FieldName
    QString excelColumn; // F_Field: the sheet's column name, empty for none
};

// The cfg_import rows of the table with F_iFlag = 1, keeping only columns the table really has.
Read<std::vector<ImportMapping>> importMappings(Database &db, const QString &table);

struct Preview {
    QStringList fields; // target columns, in mapping order
    QStringList captions;
    QList<QStringList> rows;
};

// Converts the sheet's rows. A row without any mapped value is dropped. A value the target column
// does not take stops the conversion with "字段“<Excel column>”出错，导入失败！"; the rows converted
// before it stay in the preview. progress gets the number of the sheet row being converted.
Result convertSheet(const QString &table, const Sheet &sheet, const std::vector<ImportMapping> &mappings, Preview &preview,
                    const std::function<void(int)> &progress = {});

// Whether a text fits the table's column (numbers, whole numbers, dates, text length); the value to store.
bool convertCell(const QString &table, const QString &field, const QString &text, QVariant &value);

// Said when no mapped column names a column of the sheet: nothing can be converted.
inline const QString kNothingMatchedText = QStringLiteral(
    "Excel表格中没有一列与本系统的字段对应，没有可导入的数据！\n请在“对应字段”中为源字段选择对应的Excel字段。");

// A preview row the table would refuse: its key (employee number, room number) empty, already stored,
// or repeated from an earlier row. row counts from 0; text names the row as the preview shows it.
struct ImportProblem {
    int row = 0;
    QString text;
};
// A failed lookup says kOperationFailedText.
Read<std::vector<ImportProblem>> importProblems(Database &db, const QString &table, const Preview &preview);
// The problems as one message, the first few rows named.
QString importProblemsText(const std::vector<ImportProblem> &problems);

enum class ProblemRows { Refuse, Skip };

// Writes every preview row that holds a value, in one transaction, checking each value again. Rows
// with a problem key refuse the whole import (nothing written), or are left out with Skip.
Result importPreview(Database &db, const QString &table, const Preview &preview, ProblemRows problemRows = ProblemRows::Refuse);

} // namespace hotel
