#!/usr/bin/python3
# Writes workbook.xls, the .xls twin of the workbook the import test writes as .xlsx (python3-xlwt).
import datetime
import xlwt

book = xlwt.Workbook(encoding="utf-8")
date = xlwt.easyxf(num_format_str="yyyy-mm-dd")
stamp = xlwt.easyxf(num_format_str="yyyy-mm-dd hh:mm:ss")

staff = book.add_sheet("员工")
for c, title in enumerate(["员工编号", "员工姓名", "性别", "联系电话", "入职日期", "备注"]):
    staff.write(0, c, title)
rows = [
    ["E001", "张三", "男", 13800000000, datetime.date(2024, 5, 10), "O'Brien; drop table t_employee"],
    ["E002", "李四", "女", 13900000001, datetime.datetime(2024, 6, 1, 12, 30), None],
    [None, None, None, None, None, None],
    ["E004", "王五", "男", 1.5, None, "夜班"],
]
for r, row in enumerate(rows, start=1):
    for c, value in enumerate(row):
        if value is None:
            continue
        if isinstance(value, datetime.datetime):
            staff.write(r, c, value, stamp)
        elif isinstance(value, datetime.date):
            staff.write(r, c, value, date)
        else:
            staff.write(r, c, value)

rooms = book.add_sheet("客房")
for c, title in enumerate(["客房编号", "客房类型编号", "楼层编号", "额定人数", "床数", "客房描述"]):
    rooms.write(0, c, title)
for i in range(10):
    for c, value in enumerate([301 + i, "001", "03", 2, 1, "标准间"]):
        rooms.write(i + 1, c, value)

bad = book.add_sheet("坏数据")
for c, title in enumerate(["客房编号", "额定人数"]):
    bad.write(0, c, title)
bad.write(1, 0, "901")
bad.write(1, 1, 2)
bad.write(2, 0, "902")
bad.write(2, 1, "两人")

book.save("workbook.xls")
