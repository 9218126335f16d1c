/*
 * Binds a dropdown's index, its caption and its option list by describing each to shared code. The
 * value forms build a member, a pair of read and write functions, and pass it to the common
 * binding forms; the caption is translated to and from the index on each access. The option forms
 * supply functions that make or edit an option, and follow() applies them to collection events.
 */
#include "bindings/dropdown_extensions.h"

namespace ExtraFlowlet::Bindings {

namespace {
detail::Member<std::int32_t> value(engine::Dropdown& input) {
  return detail::member<std::int32_t>(input, [](engine::Dropdown& d) { return d.value(); },
                                      [](engine::Dropdown& d, std::int32_t v) { d.setValue(v); });
}

// The reference points into the option list and is good only until that list changes. A negative
// index turns into a huge one in the cast, so at() throws for it as well.
const std::string& caption(const engine::Dropdown& d) {
  return d.options.at(static_cast<std::size_t>(d.value())).text;
}
// Selects the first option whose caption is `text` (exact, case-sensitive), else index 0.
void selectCaption(engine::Dropdown& d, const std::string& text) {
  // With duplicate captions the lowest index wins, so choosing a later twin by text selects the
  // first.
  for (std::size_t i = 0; i < d.options.size(); ++i)
    if (d.options[i].text == text) {
      d.setValue(static_cast<int>(i));
      return;
    }
  d.setValue(0);
}

// The setter ignores the value it is handed and looks up the source's own text, so a filter that
// rewrites values decides when the dropdown is updated but not which caption is chosen.
detail::Member<std::string> captionOf(engine::Dropdown& input, Getter<std::string> source) {
  engine::Ref<engine::Dropdown> ref(&input);
  // The reading lambda's deduced return type drops the reference, so the caption leaves as a copy.
  return {[ref] { return caption(*ref); }, [ref, source](const std::string&) { selectCaption(*ref, source()); }};
}
}  // namespace

VG_MEMBER_BINDING_DEF(DropdownExtensions, BindValueTo, engine::Dropdown, std::int32_t, value)

Flowlet::Disposable DropdownExtensions::BindValueTo(engine::Dropdown& input,
                                                    const Flowlet::ReactiveProperty<std::string>& property,
                                                    BindingTypes bindingType, const FilterList<std::string>& filters) {
  auto m = captionOf(input, [property] { return property.value(); });
  return detail::propertyForm(input, m, property, bindingType, filters);
}

Flowlet::Disposable DropdownExtensions::BindValueTo(engine::Dropdown& input, Getter<std::string> getter,
                                                    Setter<std::string> setter, BindingTypes bindingType,
                                                    const FilterList<std::string>& filters) {
  // The getter is copied here because the next statement moves it away.
  auto m = captionOf(input, getter);
  return detail::getterSetterForm(input, m, std::move(getter), std::move(setter), bindingType, filters);
}

Flowlet::Disposable DropdownExtensions::BindOptionsTo(engine::Dropdown& input,
                                                      const Flowlet::ReactiveCollection<std::string>& options) {
  auto make = [](const std::string& s) { return engine::DropdownOption{s, {}}; };
  // Only the text is edited, so an image already on the option survives a replace.
  auto replace = [](engine::DropdownOption& o, const std::string& s) { o.text = s; };
  return follow<std::string>(input, options, make, replace);
}

Flowlet::Disposable DropdownExtensions::BindOptionsTo(engine::Dropdown& input,
                                                      const Flowlet::ReactiveCollection<engine::DropdownOption>& options) {
  auto make = [](const engine::DropdownOption& o) { return o; };
  // The nullptr selects the branch of follow() that erases the option and inserts a new one, image
  // included.
  return follow<engine::DropdownOption>(input, options, make, nullptr);
}

}  // namespace ExtraFlowlet::Bindings
