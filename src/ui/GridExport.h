#pragma once

#include "data/Result.h"
#include "ui/GridColumn.h"

#include <QString>
#include <functional>

class QWidget;

namespace hotel {

class DataGrid;

// Export of a grid's rows: into a workbook opened with the desktop's spreadsheet program, or into a
// file of one of five types. Only visible columns are written, each cell as the grid shows it.

// File types of ExportGridToFile, in the order of the save dialog's filter.
enum class ExportType { Excel = 1, Text = 2, Html = 3, Rtf = 4, Csv = 5 };
// "xlsx", "txt", "htm", "rtf", "csv"; the type index counts from 1 (anything else: Excel).
QString exportExtension(int typeIndex);
// The save dialog's filter: "Excel 文档 (*.xlsx);;Text files (*.txt);;...".
QString exportFilter();
// Appends "." + extension unless the name already ends with it (any letter case).
QString withExportExtension(const QString &fileName, int typeIndex);

// Writers. A file that cannot be written is refused with the reason.
Result writeXlsx(const GridData &data, const QString &path, const QString &sheetName);
Result writeCsv(const GridData &data, const QString &path);  // RFC 4180, UTF-8 with BOM
Result writeText(const GridData &data, const QString &path); // tab-separated
Result writeHtml(const GridData &data, const QString &path, const QString &title);
Result writeRtf(const GridData &data, const QString &path);
Result writeGridFile(const GridData &data, const QString &path, int typeIndex, const QString &title = {});

// What exporting needs from the desktop; tests replace it to run without dialogs.
struct ExportHooks {
    // The save dialog: the chosen path (empty when cancelled); typeIndex in: initial type, out: chosen.
    std::function<QString(QWidget *parent, const QString &suggestedName, int &typeIndex)> chooseFile;
    // Opens a file with the program the desktop associates with it; false when none could.
    std::function<bool(const QString &path)> openFile;
    // The system's error box (caption, text).
    std::function<void(const QString &caption, const QString &text)> systemError;
    // Folder for the workbooks of ExportGridToExcel; empty = a folder below the user's temp folder.
    QString workbookFolder;
};
// Installs hooks and returns the ones before (the defaults use QFileDialog, QDesktopServices, QMessageBox).
ExportHooks setExportHooks(ExportHooks hooks);
const ExportHooks &exportHooks();

// Writes the rows into a new workbook (sheet named sheetName) and opens it with the spreadsheet
// program. Nothing to open it with: "系统中的MS Excel软件没有安装或安装不正确！" (caption "错误").
// With visible false the workbook is only written. path receives the workbook's file.
bool ExportGridToExcel(DataGrid *grid, const QString &sheetName, bool visible = true, QString *path = nullptr);
bool ExportGridToExcel(const GridData &data, const QString &sheetName, bool visible = true, QString *path = nullptr);

// The save dialog with the five types (initial type 1 to 5), then every row in the chosen type, then
// "导出 “name” 成功，打开该文件吗？" and, on yes, the file opened. False when cancelled or failed.
bool ExportGridToFile(DataGrid *grid, const QString &suggestedName, int typeIndex = 1, QWidget *parent = nullptr);
bool ExportGridToFile(const GridData &data, const QString &suggestedName, int typeIndex = 1, QWidget *parent = nullptr);

} // namespace hotel
