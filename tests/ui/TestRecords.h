#pragma once

#include "model/FXFolder.h"

#include <QString>

#include <algorithm>
#include <memory>
#include <vector>

// A record with a name and a number, and a folder that keeps them: enough model for lists.
class TestItem : public FXObject {
public:
    TestItem(QString name, int number) : Name(std::move(name)), Number(number) {}
    void SetName(const QString& name) {
        Name = name;
        Changed(nullptr, QStringLiteral("Name"));
    }
    QString Name;
    int Number;
};

class TestFolder : public FXFolder {
public:
    void Append(const std::shared_ptr<FXObject>& item) override {
        mItems.push_back(item);
        FXFolder::Append(item);
    }
    void Remove(const std::shared_ptr<FXObject>& item) override {
        mItems.erase(std::remove(mItems.begin(), mItems.end(), item), mItems.end());
        FXFolder::Remove(item);
    }
    int Count() const override { return static_cast<int>(mItems.size()); }
    std::shared_ptr<FXObject> Item(int index) const override { return mItems.at(index); }
    // Fills the folder without notices, as a folder that loads from disk.
    void Fill(int count) {
        for (int i = 0; i < count; ++i) {
            auto item =
                std::make_shared<TestItem>(QStringLiteral("Item %1").arg(i, 6, 10, QLatin1Char('0')), i);
            item->SetParent(shared_from_this());
            mItems.push_back(item);
        }
    }

private:
    std::vector<std::shared_ptr<FXObject>> mItems;
};
