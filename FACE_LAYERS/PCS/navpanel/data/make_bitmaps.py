#!/usr/bin/env python3
"""Writes navpanel's two bitmap files: the aircraft seen from above, nose up,
turning about row 16, column 17 (plane_model.csv, 35 x 33), and a compass
rose with its north mark (rosa_dei_venti.csv, 66 x 60). One row per line,
cells 0 or 1 separated by ';'. Run it from anywhere; it writes beside itself."""
import math
import os

PLANE_ROWS, PLANE_COLUMNS = 35, 33
PIVOT_ROW, PIVOT_COLUMN = 16, 17
ROSE_ROWS, ROSE_COLUMNS = 66, 60


def blank(rows, columns):
    return [[0] * columns for _ in range(rows)]


def put(cells, row, column):
    if 0 <= row < len(cells) and 0 <= column < len(cells[0]):
        cells[row][column] = 1


def plane():
    cells = blank(PLANE_ROWS, PLANE_COLUMNS)
    c = PIVOT_COLUMN
    put(cells, 0, c)                       # nose
    for row in range(1, 32):               # fuselage
        for column in range(c - 1, c + 2):
            put(cells, row, column)
    put(cells, 32, c)                      # tail cone
    for d in range(16):                    # swept main wing, tips at columns 2 and 32
        for row in range(12 + d // 3, 16 + d // 3):
            put(cells, row, c - d)
            put(cells, row, c + d)
    for d in range(7):                     # tailplane
        for row in range(27 + d // 3, 29 + d // 3):
            put(cells, row, c - d)
            put(cells, row, c + d)
    return cells


def rose():
    cells = blank(ROSE_ROWS, ROSE_COLUMNS)
    centre_row, centre_column = 36, 30
    for row in range(ROSE_ROWS):           # ring
        for column in range(ROSE_COLUMNS):
            if abs(math.hypot(row - centre_row, column - centre_column) - 18) < 0.5:
                put(cells, row, column)

    def arm(d_row, d_column, length, width):
        for along in range(length + 1):
            half = (length - along) * width // length
            for across in range(-half, half + 1):
                put(cells, centre_row + along * d_row + across * d_column,
                    centre_column + along * d_column + across * d_row)

    for d_row, d_column in ((-1, 0), (1, 0), (0, -1), (0, 1)):
        arm(d_row, d_column, 27, 3)        # cardinal points
    for along in range(13):                # intercardinal points
        for d_row, d_column in ((-1, -1), (-1, 1), (1, -1), (1, 1)):
            put(cells, centre_row + along * d_row, centre_column + along * d_column)
    for row in range(7):                   # the letter N above the north point
        put(cells, row, 27)
        put(cells, row, 33)
        put(cells, row, 27 + row)
    return cells


def write(name, cells):
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), name)
    with open(path, "w", encoding="ascii") as out:
        for row in cells:
            out.write(";".join(str(cell) for cell in row) + "\n")


if __name__ == "__main__":
    write("plane_model.csv", plane())
    write("rosa_dei_venti.csv", rose())
