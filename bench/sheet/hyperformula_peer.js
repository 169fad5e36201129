#!/usr/bin/env node
// The peer of the recalculation benchmarks: HyperFormula on the same sheets.
//   chain N       A1 = 0, A(i) = A(i-1)+1 for rows 2..N; the median of
//                 seven changes of A1 with their recalculation
//   fanout        A1 and B1..B100000 = A1+(i-1); the median of seven changes
//   fanout-first  the same sheet; the first change after it was built
//                 (the median over three fresh sheets)
// Prints processor milliseconds.
"use strict";

let HyperFormula;
try {
    ({ HyperFormula } = require("hyperformula"));
} catch (e) {
    console.error("hyperformula is missing (make bench installs it)");
    process.exit(2);
}

const FAN_OUT = 100000;

function build(rows) {
    return HyperFormula.buildFromArray(rows, { licenseKey: "gpl-v3", maxRows: rows.length });
}

function chain(length) {
    const rows = [[0]];
    for (let row = 1; row < length; ++row)
        rows.push([`=A${row}+1`]);
    return build(rows);
}

function fanOut() {
    const rows = [];
    for (let row = 0; row < FAN_OUT; ++row)
        rows.push([row === 0 ? 0 : null, `=A1+${row}`]);
    return build(rows);
}

// The process's processor milliseconds (user and system, its collector
// included): the machine is shared, so waiting for a processor is left out.
function timeChange(hf, value) {
    const start = process.cpuUsage();
    hf.setCellContents({ sheet: 0, col: 0, row: 0 }, [[value]]);
    const used = process.cpuUsage(start);
    return (used.user + used.system) / 1e3;
}

function median(times) {
    times.sort((a, b) => a - b);
    return times[Math.floor(times.length / 2)];
}

function warm(hf) {
    const times = [];
    for (let run = 1; run <= 7; ++run)
        times.push(timeChange(hf, run));
    return median(times);
}

function main() {
    const [mode, length] = process.argv.slice(2);
    let ms;
    if (mode === "chain")
        ms = warm(chain(Number(length)));
    else if (mode === "fanout")
        ms = warm(fanOut());
    else if (mode === "fanout-first")
        ms = median([0, 1, 2].map(() => timeChange(fanOut(), 1)));
    else
        throw new Error(`unknown mode ${mode}`);
    console.log(ms.toFixed(3));
}

main();
