#pragma once
// "shipoffice --set-code admin|program": reads new codes from the terminal
// without echo and stores their salted hashes.
#include <QString>

#include <cstdio>

class MachinePaths;

// Asks for the codes of `kind` ("admin" or "program") and stores them in the
// settings file; returns the process exit code. Prompts go to `prompts`,
// answers are read from `answers` (echo is turned off when it is a terminal).
// Nothing of the home is made or changed until the codes are stored.
int runSetCodeCommand(const QString& kind, const MachinePaths& paths, std::FILE* answers = stdin,
                      std::FILE* prompts = stderr);
