/*
 * Registers the format beside the payload, which itself stays a shared pointer.
 */
#include "FXDragMimeData.h"

#include "FXDragListBox.h"

FXDragMimeData::FXDragMimeData(FXDragListBox* source, std::shared_ptr<FXDrag> payload)
    : mSource(source), mPayload(std::move(payload)) {
    setData(Format(), QByteArray());
}
