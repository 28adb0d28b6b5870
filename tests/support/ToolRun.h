#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// A command-line tool run as a script would run it: how it ended and what it said.
struct ToolRun
{
    int status = -1; // the exit code; -1 when it crashed or did not end within two minutes
    QString output;
    QString errors;

    // The lines of the output, empty ones left out.
    QStringList lines() const { return output.split(u'\n', Qt::SkipEmptyParts); }
};

ToolRun RunTool(const QString &program, const QStringList &args,
                const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());
