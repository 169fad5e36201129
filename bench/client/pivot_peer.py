#!/usr/bin/python3
"""The peer of BM_PivotRefresh: the same 100,000 rows grouped by pandas.

Rows by 区域 and 城市, columns by 月份, the sum of 金额 and the mean of 数量,
with margins (the pivot always adds its "汇总" row). Prints the median of
seven timings in milliseconds.
"""

import statistics
import sys
import time

try:
    import pandas
except ImportError:
    sys.exit("pandas is missing (python3-pandas)")

ROWS = 100000


def rows():
    region, city, month, amount, quantity = [], [], [], [], []
    for i in range(ROWS):
        k = i * 7919 % ROWS
        region.append("R%03d" % (k % 100))
        city.append("C%02d" % (k // 100 % 10))
        month.append("M%02d" % (k // 1000 % 20))
        amount.append((i * 37 % 1000) / 10)
        quantity.append(i * 13 % 50)
    return pandas.DataFrame({"区域": region, "城市": city, "月份": month, "金额": amount, "数量": quantity})


def main():
    frame = rows()
    times = []
    for _ in range(7):
        start = time.perf_counter()
        pandas.pivot_table(frame, index=["区域", "城市"], columns="月份", values=["金额", "数量"],
                           aggfunc={"金额": "sum", "数量": "mean"}, margins=True)
        times.append((time.perf_counter() - start) * 1000)
    print("%.3f" % statistics.median(times))


if __name__ == "__main__":
    main()
