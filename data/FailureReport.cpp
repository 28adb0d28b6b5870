/*
 * Turns any exception into at most one warning, chosen by its type. An AbortOperation is dropped,
 * a non-UserError shows its what() text, and a UserError that is not a lost connection shows its
 * message. A lost connection is shown once, followed by the stored action, until ConnectionOpened
 * clears the flag.
 */
#include "FailureReport.h"

#include "FbError.h"
#include "MessageSeam.h"

#include <QString>

namespace {
bool lossReported = false;
std::function<void()> &connectionLostAction()
{
    static std::function<void()> action;
    return action;
}
}

void ReportFailure(const std::exception &error)
{
    if (dynamic_cast<const AbortOperation *>(&error))
        return;
    const auto *told = dynamic_cast<const UserError *>(&error);
    if (!told) {
        MessageSeam::warning(QString::fromLocal8Bit(error.what()));
        return;
    }
    const auto *database = dynamic_cast<const FbError *>(told);
    if (!database || !database->isConnectionLost()) {
        MessageSeam::warning(told->message());
        return;
    }
    // Later operations failing on the same dead connection stay silent, so the user sees one
    // warning and the action runs once.
    if (lossReported)
        return;
    lossReported = true;
    MessageSeam::warning(database->message());
    if (connectionLostAction())
        connectionLostAction()();
}

void SetConnectionLostAction(std::function<void()> action)
{
    connectionLostAction() = std::move(action);
}

bool ConnectionLossReported()
{
    return lossReported;
}

void ConnectionOpened()
{
    lossReported = false;
}
