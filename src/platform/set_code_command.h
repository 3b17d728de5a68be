#pragma once
// "shipoffice --set-code admin|program": reads new codes from the terminal
// without echo and stores their salted hashes.
#include <QStringList>

#include <cstdio>

class MachinePaths;

// True when the arguments ask for the command.
bool isSetCodeCommand(const QStringList& arguments);

// Runs the command; returns the process exit code. Prompts go to `prompts`,
// answers are read from `answers` (echo is turned off when it is a terminal).
int runSetCodeCommand(const QStringList& arguments, const MachinePaths& paths, std::FILE* answers = stdin,
                      std::FILE* prompts = stderr);
