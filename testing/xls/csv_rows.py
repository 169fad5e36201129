#!/usr/bin/python3
"""Prints the rows of a UTF-8 CSV file as a JSON array of arrays of texts."""
import csv
import json
import sys


def main():
    with open(sys.argv[1], newline="", encoding="utf-8") as file:
        json.dump(list(csv.reader(file)), sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
