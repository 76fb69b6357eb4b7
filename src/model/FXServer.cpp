#include "FXServer.h"

FXServer::FXServer() {
    for (int i = 0; i < 3; ++i)
        mBillingFields.append(std::make_shared<FXBillingField>());
}

void FXServer::MakeURL() {
    mURL = QStringLiteral("http://") + mAddress + QLatin1Char(':') + QString::number(mPort) + mRPCPath;
}
