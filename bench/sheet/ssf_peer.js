#!/usr/bin/env node
// The peer of NumberFormatting: SheetJS's formatter ssf on the same values
// and formats. The values come as little-endian doubles in the file named
// by the first argument; value i takes format i mod 5, as the benchmark
// does. Prints the median of five timings in milliseconds.
"use strict";

const fs = require("fs");
let SSF;
try {
    SSF = require("ssf");
} catch (e) {
    console.error("ssf is missing (make bench installs it)");
    process.exit(2);
}

// "# ??/??" is the built-in format 13 of the benchmark.
const FORMATS = ["#,##0.00", "0.00%", "yyyy-mm-dd hh:mm:ss", "# ??/??", "General"];

function values(path) {
    const bytes = fs.readFileSync(path);
    const list = new Float64Array(bytes.length / 8);
    for (let i = 0; i < list.length; ++i)
        list[i] = bytes.readDoubleLE(i * 8);
    return list;
}

function main() {
    const list = values(process.argv[2]);
    const times = [];
    for (let run = 0; run < 5; ++run) {
        const start = process.hrtime.bigint();
        let length = 0;
        for (let i = 0; i < list.length; ++i)
            length += SSF.format(FORMATS[i % FORMATS.length], list[i]).length;
        times.push(Number(process.hrtime.bigint() - start) / 1e6);
        if (length === 0)
            throw new Error("nothing formatted");
    }
    times.sort((a, b) => a - b);
    console.log(times[2].toFixed(3));
}

main();
