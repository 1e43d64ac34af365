// The property bag of the widget being converted, and its filling from the widget's XML subtree.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vocabulary/display_kinds.h"
#include "vocabulary/display_properties.h"
#include "xml/xml_document.h"

namespace px2dspx {

class SiteMapUse;
struct WidgetNotes;
enum class LinkSourceNote : std::uint8_t;

// Ordered list of entries name=value; names compare ignoring ASCII case and the first entry of
// a name wins every lookup. One bag serves the whole conversion, emptied before each widget.
// Views returned by the accessors stay valid until the bag is next emptied. Values taken from the
// widget's attributes as they stand view the document itself, which must outlive the widget's
// entries; every other value is copied into the bag.
class tPxData {
 public:
  tPxData();

  // Removes all entries; the kind becomes dotDisplay.
  void ClearAll();
  // Removes all entries and starts collecting a widget of the given kind.
  void NewObject(btDispObjType mode);
  // Appends an entry, also when one of that name exists.
  void AddPxData(std::string_view attr, std::string_view val);
  // Appends an entry named as the property, with a copy of val.
  void AddProperty(tDispObjProperty property, std::string_view val) {
    AddEntry(property, AttrNames[property], Keep(val));
  }
  // Removes entry index; an index at or beyond Count is ignored.
  void Delete(int index);
  // Removes the first entry named attr, if any.
  void DeleteAttr(std::string_view attr);
  // Number of entries.
  int Count() const { return count_; }
  // Name of entry index, as stored.
  std::string_view Keyname(int index) const;
  // Index of the first entry named attr, or -1.
  int IndexOfAttr(std::string_view attr) const;
  // Index of the first entry named by the property's attribute name, or -1.
  int IndexOfProperty(tDispObjProperty property) const {
    return property < op_unknown ? firstOf_[property] : IndexOfAttr(AttrNames[property]);
  }
  // Value of entry index.
  std::string_view Value(int index) const;
  // Value of the first entry named attr; empty when there is none.
  std::string_view Value(std::string_view attr) const;
  // Value of the first entry named by the property's attribute name; empty when there is none.
  // Inline: the encoders read a few dozen properties of every widget.
  std::string_view Value(tDispObjProperty attrType) const {
    if (attrType >= kDispObjPropertyCount) return {};
    // op_unknown stands for every unknown name, so only its own name "-err-" may match it.
    if (attrType == op_unknown) return Value(AttrNames[attrType]);
    const std::int32_t index = firstOf_[attrType];
    return index < 0 ? std::string_view() : fData[static_cast<std::size_t>(index)].value;
  }
  // Replaces the value of entry index (below Count); an empty val removes the entry instead.
  void SetValue(int index, std::string_view val);

  // Splits an image map into the entries image1..image5.
  void AddMap(std::string_view val);
  // Stores the units text; the unit-binding placeholder "<?>" takes precedence.
  void AddUnits(std::string_view val);
  // Stores a navigation target in its legacy link form under the name attr.
  void AddNavLink(std::string_view attr, std::string_view target);
  // Stores what a binding's ord stands for: the point, an omni limit, units or a link.
  void MapOrdValue(XmlNode node, btDispObjType objType, std::string_view attrName,
                   std::string_view value);
  // Takes the accepted attributes of one element of the widget's subtree.
  void AddAttributesToList(btDispObjType objType, XmlNode objNode, int level);
  // Collects a widget's whole subtree depth-first; false when an error stopped the walk, which
  // then drops the widget. level is 0 for the widget element, more for an element below it.
  bool RecurseNodes(btDispObjType objType, XmlNode objNode, int level);

  // Names of the elements from the widget element down to the one being collected, joined
  // by "/"; empty between widgets.
  std::string ElementPath() const;

  // Makes the map's rows replace the point ords, button links and picture references collected
  // from now on, noting each use in it; none (the default) collects the page as it stands. A
  // mapped link is stored as it stands in the map, in the legacy link form.
  void UseSiteMap(SiteMapUse* use) { mapUse_ = use; }
  // Makes the collection and the encoders note what they decide for the report into notes (see
  // WidgetNotes); none (the default) notes nothing. The caller empties the notes between widgets.
  void UseNotes(WidgetNotes* notes) { notes_ = notes; }
  // Where the widget's decisions are noted, or nullptr when no report is asked for.
  WidgetNotes* Notes() const { return notes_; }

  // Set when an omni binding supplied one of the four limits; cleared before each widget.
  bool omniLimitsSet = false;
  // Message of the error that stopped the last failed walk of RecurseNodes; empty otherwise.
  std::string walkError;

 private:
  // Rewrites the first entry of a limit's name in place (name included), or appends it.
  friend void SetLimitProperty(tPxData& bag, std::string_view name, std::string_view ref);

  struct Entry {
    // The name and the value: views of the document, of the property names or of the bag's
    // own copies, none of which move while the entry lives.
    std::string_view name;
    std::string_view value;
    // The property the name stands for (op_unknown for any other name), so that the encoders'
    // lookups by identifier compare one byte instead of the name.
    tDispObjProperty property = op_unknown;

    std::string_view Name() const { return name; }
  };
  // A copy of the text that stays in place until the bag is emptied.
  std::string_view Keep(std::string_view text);
  // The name to store for a property: its own spelling when the name is written that way (most
  // are), so that nothing is copied, else a kept copy.
  std::string_view KeepName(tDispObjProperty property, std::string_view attr);
  // Appends an entry whose name and value already outlive it: views of the document, of the
  // property names or of kept copies.
  void AddEntry(tDispObjProperty property, std::string_view attr, std::string_view val) {
    if (count_ == room_) GrowEntries();
    Entry& entry = fData[static_cast<std::size_t>(count_)];
    entry.name = attr;
    entry.value = val;
    entry.property = property;
    if (firstOf_[property] < 0) firstOf_[property] = count_;
    ++count_;
  }
  // Makes room for more entries than fData has slots for.
  [[gnu::noinline]] void GrowEntries();
  // A free kept string, emptied, to build a value in; it stays in place until the bag is emptied.
  std::string& NewKept();
  // Adds a free kept string, out of NewKept's way: the strings are reused from widget to widget.
  [[gnu::noinline]] void AddKeptSlot();
  // The image file reference of an image attribute's value (see ImageFileRef), the map's row
  // applied: the value's own text when it needs no change, else a kept copy.
  [[gnu::noinline]] std::string_view KeepImageFileRef(std::string_view name,
                                                      std::string_view value);
  // Stores the canvas's background image, replaced by the map's row when a map is in use.
  void AddBackgroundImage(std::string_view name, std::string_view value);
  // The same built as a kept copy, for a value that needs changes.
  [[gnu::noinline]] std::string_view KeepBuiltImageFileRef(std::string_view value);
  // Recomputes firstOf_ after entries moved.
  void IndexEntries();
  // Takes the accepted attributes of the elements from element up to end, for a widget of kind
  // walkKind_: those whose property has the bit (see AcceptBit) set in its acceptance mask,
  // acceptBit for the first element, nestedBit for the others. Each in turn is walkNode_.
  void CollectElements(const XmlElementAttributes* element, const XmlElementAttributes* end,
                       std::uint64_t acceptBit, std::uint64_t nestedBit);
  // Stores an accepted attribute of walkNode_ whose property has its own handling; false when
  // the element's remaining attributes are to be left unread.
  [[gnu::noinline]] bool TakeSpecialAttr(tDispObjProperty property, std::string_view name,
                                         std::string_view value);
  // AddNavLink of a value from the given source, which the button's notes name.
  void AddNavLinkFrom(LinkSourceNote source, std::string_view attr, std::string_view target);
  // For a button whose walk met no link of its own. With a map: stores the link of the first
  // binding below it, in document order, whose ord or hyperlink the map has a row for. With
  // notes: notes the binding value a link row could match (the mapped one, else the first).
  void FindBindingLink();
  // Stores a map's link, in the legacy link form, as the widget's navigation link.
  void StoreMappedLink(std::string_view link);
  // The map in use, if any, and whether the widget's walk met a navigation link (noted only with
  // a map or notes).
  SiteMapUse* mapUse_ = nullptr;
  bool linkSeen_ = false;
  // Where the decisions are noted for the report, if anywhere.
  WidgetNotes* notes_ = nullptr;
  // Entries in insertion order; only the first count_ are live.
  std::vector<Entry> fData;
  int count_ = 0;
  // Number of slots of fData, live or free.
  int room_ = 0;
  // The bag's copies of names and values; the first keptCount_ are in use. Each string lives
  // on its own, so views of it stay valid while the list grows, and it keeps its capacity from
  // widget to widget.
  std::vector<std::unique_ptr<std::string>> kept_;
  std::size_t keptCount_ = 0;
  // Index of the first live entry of each property, -1 when there is none: the encoders read a
  // few dozen properties of every widget.
  std::array<std::int32_t, kDispObjPropertyCount> firstOf_;
  btDispObjType currObj = dotDisplay;
  // The walk of RecurseNodes: the kind collected, the element it started from and the one
  // being collected (none between walks), and the elements of the walk with their attributes.
  btDispObjType walkKind_ = dotDisplay;
  XmlNode walkRoot_;
  XmlNode walkNode_;
  std::vector<XmlElementAttributes> subtree_;
};

// Stores an omni limit's reference under its name, replacing the first entry of that name in
// place; marks the bag's limits as set.
void SetLimitProperty(tPxData& bag, std::string_view name, std::string_view ref);

}  // namespace px2dspx
