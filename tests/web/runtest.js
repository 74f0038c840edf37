// SPDX-License-Identifier: GPL-3.0-or-later
// Runs one test program of the web build in node, as CTest runs the desktop's: node runtest.js
// test.js [arguments...]. The program sees the machine's files (its fixtures, a temporary folder) and
// the environment; its exit status is the test's.
"use strict";

const path = require("path");

const [program, ...programArguments] = process.argv.slice(2);
if (!program) {
  console.error("usage: node runtest.js test.js [arguments...]");
  process.exit(2);
}

const createProgram = require(path.resolve(program));
createProgram({
  arguments: programArguments,
  print: (text) => process.stdout.write(text + "\n"),
  printErr: (text) => process.stderr.write(text + "\n"),
  quit: (status, exception) => {
    if (exception && exception.name !== "ExitStatus")
      process.stderr.write("The test program ended by " + exception + "\n" + (exception.stack || "") + "\n");
    process.exit(status);
  },
  onAbort: (reason) => {
    process.stderr.write("The test program aborted: " + reason + "\n");
    process.exit(134);
  },
  preRun: [(module) => {
    for (const [name, value] of Object.entries(process.env))
      module.ENV[name] = value;
  }],
}).catch((error) => {
  console.error("The test program could not run: " + error);
  process.exit(1);
});
