/*
 * Turns a drawing into JSON lines, one per item in the order Items() gives them. Each line opens
 * with identity and style fields, then the item adds its own through WriteShown. The remaining
 * keys appear only when there is something to tell, so a reader must take a missing key as the
 * ordinary case.
 */
#include "host/driver/dump.h"

#include "host/storages.h"
#include "host/properties.h"

namespace host {

std::vector<JsonObject> DumpDrawing(const Drawing& drawing) {
  std::vector<JsonObject> lines;
  for (DrawingItem* item : drawing.Items()) {
    JsonObject line;
    line.Set("id", item->id).Set("type", item->KindName()).Set("view", item->place.view);
    line.Set("layer", item->shownLayer).Set("style", item->shownStyle);
    item->WriteShown(line);
    // The order is left, bottom, right, top; an item with an empty box gets no "box" key.
    if (const geo::Box box = drawing.SheetBox(*item); !box.empty) {
      line.Set("box", Raw{"[" + DumpNumber(box.left).json + "," + DumpNumber(box.bottom).json +
                          "," + DumpNumber(box.right).json + "," + DumpNumber(box.top).json + "]"});
    }
    if (item->Kind() == zvapi::zvDrMacro) {
      // The stores answer ready JSON text, so it goes in as Raw.
      if (const std::string storage = drawing.storages->ToJson(item->id); !storage.empty())
        line.Set("storage", Raw{storage});
      if (const std::string values = drawing.properties->ValuesJson(item->id); !values.empty())
        line.Set("properties", Raw{values});
    }
    if (item->place.macro) line.Set("macro", item->place.macro);
    if (item->group) line.Set("group", item->group);
    if (drawing.IsTemporary(*item)) line.Set("temporary", true);
    if (item->HasPending()) line.Set("pending", true);
    // Written only when false: a line without "updated" belongs to an updated item.
    if (!item->updates) line.Set("updated", false);
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace host
