/*
 * Runs a program with the given environment, waits up to two minutes, and returns its exit code
 * together with both output streams decoded from the local 8-bit encoding.
 */
#include "ToolRun.h"

#include <QProcess>

ToolRun RunTool(const QString &program, const QStringList &args, const QProcessEnvironment &environment)
{
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(program, args);
    // 120000 ms is two minutes; on timeout, ended is false.
    const bool ended = tool.waitForFinished(120000);
    // A crash or a run that did not end gives -1, yet whatever the tool wrote so far is still
    // returned.
    return {.status = ended && tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            .output = QString::fromLocal8Bit(tool.readAllStandardOutput()),
            .errors = QString::fromLocal8Bit(tool.readAllStandardError())};
}
