/*
 * Checks which categories and presets the preset service lists, in which order, and from which
 * folders. The tests put small placeholder files into the fixture's user and all-users folders and
 * compare the returned names; the files' contents play no part here. Most use the fixture's
 * service through presets(), while those about construction build a service or processor of their
 * own. The listings go back to the disk, so files may be added or removed between two calls.
 */
#include "presets/PresetFolderTree.h"

namespace
{
// Sorts a copy by character code, upper case before lower case. It serves comparisons where just
// the set of names matters, and both sides must pass through it or already be in that order.
juce::StringArray sorted (juce::StringArray names)
{
    names.sort (false);
    return names;
}

// createDirectory also makes missing parents and succeeds for a folder that exists. A failed
// ASSERT leaves this helper alone; the calling test carries on.
void makeFolders (const juce::File& parent, const juce::StringArray& names)
{
    for (const auto& name : names)
        ASSERT_TRUE (parent.getChildFile (name).createDirectory()) << name;
}

void makeFiles (const juce::File& parent, const juce::StringArray& relativePaths)
{
    for (const auto& path : relativePaths)
    {
        const auto file = parent.getChildFile (path);
        // The parent folder has to exist before the file can be written. Since an existing folder
        // is no error, several paths may share one, as "Keys/Soft.krx" and "Keys/Bright.krx" do.
        ASSERT_TRUE (file.getParentDirectory().createDirectory()) << path;
        ASSERT_TRUE (file.replaceWithText ("<valuetree/>")) << path;
    }
}
} // namespace

using PresetListing = PresetFolderTree;

TEST_F (PresetListing, FreshInstallationCreatesBothFoldersAndListsNothing)
{
    const auto freshUser = root.getChildFile ("home/Music/Brask/Kestrani/PluginPresets");
    const auto freshSystem = root.getChildFile ("library/Brask/Kestrani/PluginPresets");

    // Constructing the service creates both folders, including the missing parents above them.
    Halvoren::Service::PresetManager fresh (processor->valueTreeState, processor->stateLock, freshUser, freshSystem);

    EXPECT_TRUE (freshUser.isDirectory());
    EXPECT_TRUE (freshSystem.isDirectory());
    EXPECT_EQ (fresh.userPresetFolder, freshUser);
    EXPECT_EQ (fresh.systemPresetFolder, freshSystem);
    EXPECT_EQ (fresh.presetExtension, "krx");
    // Void, not an empty string: no preset has been loaded or saved yet.
    EXPECT_TRUE (fresh.currentPresetName.getValue().isVoid());
    EXPECT_TRUE (fresh.getCategories().isEmpty());
    EXPECT_TRUE (fresh.getUncategorisedPresets().isEmpty());
    EXPECT_TRUE (fresh.getAllPresets().isEmpty());
}

TEST_F (PresetListing, FolderThatCannotBeCreatedIsIgnored)
{
    // A folder below a plain file cannot be created, not even by an administrator.
    const auto blocker = write (root.getChildFile ("blocker"), "a file, not a folder");
    const auto impossible = blocker.getChildFile ("Brask/Kestrani/PluginPresets");
    makeFiles (user, { "Keys/Soft.krx", "Init.krx" });

    // The constructor must cope with the folder it cannot make, and the user folder must go on
    // working beside it.
    Halvoren::Service::PresetManager service (processor->valueTreeState, processor->stateLock, user, impossible);

    EXPECT_FALSE (impossible.exists());
    EXPECT_EQ (service.getCategories(), juce::StringArray ({ "Keys" }));
    // "Soft" comes first because presets in categories precede those lying directly in the user
    // folder, whatever their names.
    EXPECT_EQ (service.getAllPresets(), juce::StringArray ({ "Soft", "Init" }));
    EXPECT_TRUE (service.findPresetFile ("Missing") == juce::File());
}

TEST_F (PresetListing, TheStateHasOnePresetStateChildAfterTheParameters)
{
    const auto& state = processor->valueTreeState.state;
    const auto children = state.getNumChildren();
    // One child for each parameter plus the "preset_state" child, which must come last. The check
    // at index children - 1 relies on this count.
    ASSERT_EQ (children, (int) processor->getParameters().size() + 1);
    EXPECT_TRUE (state.getChild (children - 1).hasType ("preset_state"));
    EXPECT_FALSE (state.getChild (children - 1).hasProperty ("CurrentPreset"));

    // A second service on the same tree finds the child and adds no other.
    Halvoren::Service::PresetManager second (processor->valueTreeState, processor->stateLock, user, system);
    EXPECT_EQ (state.getNumChildren(), children);
}

TEST_F (PresetListing, StandardFoldersFollowThePlatform)
{
    const auto userFolder = Halvoren::Service::PresetManager::getDefaultUserPresetFolder();
    const auto systemFolder = Halvoren::Service::PresetManager::getDefaultSystemPresetFolder();

    // The user folder hangs off the music folder on all platforms. The all-users path is compared
    // with fixed text on Linux and macOS.
    EXPECT_EQ (userFolder, juce::File::getSpecialLocation (juce::File::userMusicDirectory)
                               .getChildFile ("Brask").getChildFile ("Kestrani").getChildFile ("PluginPresets"));
   #if JUCE_LINUX
    EXPECT_EQ (systemFolder.getFullPathName(), "/usr/share/Brask/Kestrani/PluginPresets");
   #elif JUCE_MAC
    EXPECT_EQ (systemFolder.getFullPathName(), "/Library/Application Support/Brask/Kestrani/PluginPresets");
   #endif
}

TEST_F (PresetListing, ThePresetRootStandsInForTheStandardFolders)
{
    // The test main sets KESTRANI_PRESET_ROOT, so that no test touches the machine's folders.
    const auto presetRoot = juce::SystemStats::getEnvironmentVariable ("KESTRANI_PRESET_ROOT", {});
    ASSERT_TRUE (presetRoot.isNotEmpty());

    // A processor of its own, because the fixture's folders are chosen by the fixture; this one
    // shows where the default folders end up when the variable is set.
    TemplateProcessor plugIn;
    EXPECT_EQ (plugIn.presetManager.userPresetFolder, juce::File (presetRoot).getChildFile ("user"));
    EXPECT_EQ (plugIn.presetManager.systemPresetFolder, juce::File (presetRoot).getChildFile ("system"));
    EXPECT_TRUE (plugIn.presetManager.userPresetFolder.isDirectory());
    EXPECT_TRUE (plugIn.presetManager.systemPresetFolder.isDirectory());
}

TEST_F (PresetListing, CategoriesOfBothFoldersInNaturalOrder)
{
    makeFolders (user, { "Pad", "bass", "Keys 10", "Keys 2", ".Hidden", "Both" });
    makeFolders (system, { "Both", "Arp", "Zed", "keys 3" });
    // Files, preset or not, are not categories; deeper folders are not either.
    makeFiles (user, { "Init.krx", "notes.txt", "Pad/Layer/Deep.krx" });
    makeFiles (system, { "Root.krx" });

    // Six user folders and four all-users folders give ten entries, so "Both" is kept twice and
    // not merged. Letter case does not affect the order, and numbers count as numbers: "Keys 2",
    // "keys 3", "Keys 10".
    const juce::StringArray expected { ".Hidden", "Arp", "bass", "Both", "Both", "Keys 2", "keys 3", "Keys 10", "Pad", "Zed" };
    EXPECT_EQ (presets().getCategories(), expected);
}

TEST_F (PresetListing, PresetsOfACategoryInNaturalOrder)
{
    makeFiles (user, { "Pads/Pad 10.krx", "Pads/pad 2.krx", "Pads/Pad 1.krx", "Pads/Pad 1.2.krx",
                       "Pads/Pad*.krx", "Pads/Pad?.krx", "Pads/Lead, Soft.krx", "Pads/.Draft.krx",
                       "Pads/Readme.txt", "Pads/Pad 3.krx.bak", "Pads/Upper.KRX",
                       "Pads/Layer/Deep.krx" });
    // A folder whose name ends like a preset file; it must not be listed as a preset.
    makeFolders (user, { "Pads/Folder.krx" });

    auto names = presets().getPresetsInCategory ("Pads");

    // Hidden files count; folders, other extensions and deeper levels do not. The extension is
    // compared as the file system compares names.
    auto expectedSet = juce::StringArray { ".Draft", "Lead, Soft", "Pad 1", "Pad 1.2", "pad 2", "Pad 10", "Pad*", "Pad?" };
    if (! juce::File::areFileNamesCaseSensitive())
        expectedSet.add ("Upper");
    // Compared as sets, since the order of names such as "Pad*" and "Pad?" is not pinned down
    // here. "Pad 1.2" shows that the last extension alone is cut off.
    EXPECT_EQ (sorted (names), sorted (expectedSet));

    // The numbered pads in natural order, not by character code, and not by letter case.
    EXPECT_LT (names.indexOf ("Pad 1"), names.indexOf ("pad 2"));
    EXPECT_LT (names.indexOf ("pad 2"), names.indexOf ("Pad 10"));
    // Neighbouring names must not fall in natural order, which is enough to prove the whole list
    // ordered.
    for (int i = 1; i < names.size(); ++i)
        EXPECT_LE (names[i - 1].compareNatural (names[i]), 0) << names[i - 1] << " / " << names[i];
}

TEST_F (PresetListing, CategoryInBothFoldersListsTheUserPresetsTwice)
{
    makeFiles (user, { "Both/Mine.krx" });
    makeFiles (system, { "Both/Factory.krx", "Arp/Sequence.krx" });

    EXPECT_EQ (presets().getPresetsInCategory ("Both"), juce::StringArray ({ "Mine" }));
    EXPECT_EQ (presets().getPresetsInCategory ("Arp"), juce::StringArray ({ "Sequence" }));
    // The full list walks the categories "Arp", "Both", "Both" and asks for the presets of each
    // name, so "Mine" comes out twice and "Factory" not at all.
    EXPECT_EQ (presets().getAllPresets(), juce::StringArray ({ "Sequence", "Mine", "Mine" }));
}

TEST_F (PresetListing, AllPresetsInMenuOrderWithTheUncategorisedLast)
{
    makeFiles (user, { "Keys/Soft.krx", "Keys/Bright.krx", "Init.krx", "Warm Up.krx", ".Scratch.krx" });
    makeFiles (system, { "Arp/Up.krx", "Factory Root.krx" });

    // Presets directly in the all-users folder are never listed.
    const auto uncategorised = presets().getUncategorisedPresets();
    EXPECT_EQ (sorted (uncategorised), sorted ({ ".Scratch", "Init", "Warm Up" }));

    juce::StringArray expected { "Up", "Bright", "Soft" };
    // The order among uncategorised presets is taken from the service itself, so what this test
    // fixes is their place after the categories "Arp" and "Keys".
    expected.addArray (uncategorised);
    EXPECT_EQ (presets().getAllPresets(), expected);
}

TEST_F (PresetListing, ListingsReadTheFoldersAnewEveryTime)
{
    makeFiles (user, { "Keys/Soft.krx" });
    EXPECT_EQ (presets().getAllPresets(), juce::StringArray ({ "Soft" }));

    makeFiles (user, { "Keys/Bright.krx", "Arp/Up.krx" });
    EXPECT_EQ (presets().getAllPresets(), juce::StringArray ({ "Up", "Bright", "Soft" }));

    // The service is not told about the deletion; the next call must find "Keys" gone by itself.
    user.getChildFile ("Keys").deleteRecursively();
    EXPECT_EQ (presets().getCategories(), juce::StringArray ({ "Arp" }));
}

TEST_F (PresetListing, CategoryNamesThatAreNotFolderNamesListNothing)
{
    // Presets that a path made from the category name would reach.
    makeFiles (root, { "Outside.krx" });
    makeFiles (user, { "Init.krx", "Keys/Soft.krx" });
    makeFiles (system, { "Factory.krx" });

    // Joined to the user folder, "" and "." would lead to "Init", ".." to "Outside" and "Keys/.."
    // back to "Init". The full paths matter because getChildFile takes an absolute path as it
    // stands and ignores the parent.
    const juce::StringArray names { "", ".", "..", "../user", "Keys/..", "Keys/../..", "/",
                                    user.getFullPathName(), root.getFullPathName() };

    for (const auto& name : names)
        EXPECT_TRUE (presets().getPresetsInCategory (name).isEmpty()) << "'" << name << "'";

    // The counter-check: an ordinary folder name still lists its preset, so the empty results
    // above come from the names.
    EXPECT_EQ (presets().getPresetsInCategory ("Keys"), juce::StringArray ({ "Soft" }));
}

TEST_F (PresetListing, MissingFoldersListNothing)
{
    presets().setPresetFolders (root.getChildFile ("gone/user"), root.getChildFile ("gone/system"));

    EXPECT_TRUE (presets().getCategories().isEmpty());
    EXPECT_TRUE (presets().getPresetsInCategory ("Keys").isEmpty());
    EXPECT_TRUE (presets().getAllPresets().isEmpty());
    // Unlike the constructor, setPresetFolders and the listings must not create the folders they
    // are given.
    EXPECT_FALSE (root.getChildFile ("gone").exists());

    // An unset folder is no folder at all, not the file system's root.
    presets().setPresetFolders (juce::File(), juce::File());
    EXPECT_TRUE (presets().getCategories().isEmpty());
    EXPECT_TRUE (presets().getAllPresets().isEmpty());
}

TEST_F (PresetListing, SystemPresetsAreTheFilesReallyInTheAllUsersCategories)
{
    makeFolders (system, { "Empty" });
    // What counts is a preset file exactly one folder below the all-users folder. "Bass.old" is a
    // category despite its dot; "Loose" lies too high, "Buried" too deep, and notes.txt has
    // another extension.
    makeFiles (system, { "Bass/Sub.krx", "Bass/Deep.krx", "Bass.old/Retro.krx", "Pads/Wide.krx",
                         "Loose.krx", "Pads/Deeper/Buried.krx", "Pads/notes.txt" });
    // A user folder of the same name hides the all-users presets from getPresetsInCategory,
    // but not from this list.
    makeFiles (user, { "Bass/Mine.krx" });

    EXPECT_EQ (presets().getPresetsInCategory ("Bass"), juce::StringArray ({ "Mine" }));
    EXPECT_EQ (sorted (presets().getSystemPresets()), juce::StringArray ({ "Deep", "Retro", "Sub", "Wide" }));

    presets().setPresetFolders (user, root.getChildFile ("missing"));
    EXPECT_TRUE (presets().getSystemPresets().isEmpty());
}
