#!/usr/bin/env python3
"""Converts the shared benchmark CSV into a .tabrino document, written by the format's rules
independently of the program: the CSV header gives the column titles, every row one grid line,
and every tenth line gets a style code on its first cell.

    csv_to_tabrino.py IN.csv OUT.tabrino
"""
import csv
import sys

SEP = "\u2800|\u2800"
CHECK = "36DD85EEB1"  # "60718" enciphered with the key of the empty password


def main():
    src, dst = sys.argv[1], sys.argv[2]
    with open(src, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    titles, rows = rows[0], rows[1:]
    cols = len(titles)
    with open(dst, "w", encoding="utf-8", newline="") as out:
        w = out.write
        w("\ufeff<=TABRINO DOCUMENT=>\r\n")
        w(f"IsEncrypted: false {CHECK} SH:100\r\n")
        w(f"ArraySize: X${len(rows)} Y${cols}\r\n")
        w(f"Colon Prefrences: X${cols} Y$20\r\n")
        w("Doc-Engine: 1.0\r\n")
        w("Image-Settings: ENB:falsePTH:\r\n")
        w("Color-Settings: [clBlack][clBlack][clGray][$00D1D1D1][$00F3F3F3][clAqua][$00D7821A]\r\n")
        w("Grid-Settings: false,Tahoma,true,false,true,true,150\r\n")
        w("TopBox: " + "".join(f"{j}<|={t}" for j, t in enumerate(titles)) + f"{cols}<|=\r\n")
        w("[DOCUMENT-START]\r\n")
        for i, row in enumerate(rows):
            if i % 10 == 0:
                row = ['{$STR-ITM:FonAlg"2"FonClr"clRed"FonSty"bold"}' + row[0]] + row[1:]
            w(SEP.join(row) + SEP + "\r\n")


if __name__ == "__main__":
    main()
