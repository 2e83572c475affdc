-- One Kestrani session in Ardour, headless (ardour7-lua, dummy backend at 64-frame buffers).
-- Environment: KESTRANI_ARDOUR_MODE "create" or "reopen", KESTRANI_ARDOUR_FORMAT "LV2" or
-- "VST3", KESTRANI_ARDOUR_DIR the session folder, KESTRANI_ARDOUR_LV2_URI the plug-in's URI.
--   create: records 2.5 s of the dummy backend's noise inputs on a stereo track, exports the
--           dry track (dry/), inserts Kestrani, sets its parameters, exports (first/), saves.
--   reopen: loads the saved session and exports it again (second/).
-- Each export covers the first 2 s as 32-bit float WAV; "ok" on the last line means done.

local mode = os.getenv ("KESTRANI_ARDOUR_MODE")
local format = os.getenv ("KESTRANI_ARDOUR_FORMAT")
local dir = os.getenv ("KESTRANI_ARDOUR_DIR")
local uri = os.getenv ("KESTRANI_ARDOUR_LV2_URI")
local name = "kestrani"
local rate = 48000
local floatPreset = "6b1d3c52-8f6e-4a57-9e1e-4b7a2c0d9f11" -- the test writes it into Ardour's configuration

-- Parameters by ID with their LV2 value (plain) and their VST3 name and value (normalised). The
-- decimator is bypassed: its hold state carries over from whatever ran before an export.
local settings = {
    { id = "DECIMATOR_BYPASS", plain = 1, name = "Decimator Bypass", normalised = 1 },
    { id = "LFO_TEMPOA", plain = 0, name = "LFO Tempolock A", normalised = 0 },
    { id = "LFO_RATEA", plain = 0.5, name = "LFO Rate A", normalised = 0.5 },
    { id = "FILTER_CUTOFF", plain = 0.2, name = "Filter Cutoff", normalised = 0.2 },
    { id = "FILTER_RESONANCE", plain = 0.3, name = "Filter Resonance", normalised = 0.3 },
    { id = "FILTER_CUTOFF_AMOUNT_A", plain = 0.8, name = "Filter A Modulation Amount", normalised = 0.9 },
}

local function fail (message)
    print ("kestrani-ardour: " .. message)
    os.exit (1)
end

local function startEngine ()
    local backend = AudioEngine:set_backend ("None (Dummy)", "", "")
    if not backend then fail ("no dummy backend") end
    backend:set_device_name ("Uniform White Noise")
    backend:set_buffer_size (64)
    return backend
end

local function export (folder)
    os.execute ("mkdir -p '" .. dir .. "/" .. folder .. "'")
    local e = Session:simple_export ()
    e:set_range (0, 2 * rate)
    e:set_folder (dir .. "/" .. folder)
    e:set_name (folder)
    if not e:set_preset (floatPreset) then fail ("no float export preset") end
    if not e:run_export () then fail ("export to " .. folder .. " failed") end
    e = nil
end

local function kestraniControls (plugin)
    local controls = {}
    local automatable = plugin:to_automatable ()
    for parameter in automatable:all_automatable_params ():iter () do
        local control = automatable:automation_control (parameter, false)
        if control then controls[control:name ()] = control end
    end
    return controls
end

local backend = startEngine ()

if mode == "create" then
    if not create_session (dir, name, rate) then fail ("cannot create the session") end
    if backend:buffer_size () ~= 64 then fail ("the engine runs at " .. backend:buffer_size () .. " frames") end

    local tracks = Session:new_audio_track (2, 2, nil, 1, "Audio", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
    local track = tracks:front ()

    track:rec_enable_control ():set_value (1, PBD.GroupControlDisposition.NoGroup)
    Session:maybe_enable_record (false)
    Session:request_roll (ARDOUR.TransportRequestSource.TRS_UI)
    ARDOUR.LuaAPI.usleep (2500000)
    Session:request_stop (false, false, ARDOUR.TransportRequestSource.TRS_UI)
    ARDOUR.LuaAPI.usleep (500000)
    Session:disable_record (false, false)
    track:rec_enable_control ():set_value (0, PBD.GroupControlDisposition.NoGroup)
    if track:playlist ():region_list ():size () ~= 1 then fail ("nothing was recorded") end

    export ("dry")

    -- Listed only once a session exists.
    local plugin
    if format == "LV2" then
        plugin = ARDOUR.LuaAPI.new_plugin (Session, uri, ARDOUR.PluginType.LV2, "")
    else
        plugin = ARDOUR.LuaAPI.new_plugin (Session, "Kestrani", ARDOUR.PluginType.VST3, "")
    end
    if plugin:isnil () then fail ("Ardour does not list the " .. format) end
    track:add_processor_by_index (plugin, 0, nil, true)

    local controls = kestraniControls (plugin)
    for _, s in ipairs (settings) do
        local key = format == "LV2" and ("property-" .. uri .. ":" .. s.id) or s.name
        local control = controls[key]
        if not control then fail ("no control " .. key) end
        control:set_value (format == "LV2" and s.plain or s.normalised, PBD.GroupControlDisposition.NoGroup)
    end
    ARDOUR.LuaAPI.usleep (300000)

    export ("first")
    Session:save_state ("", false, false, false, false, false)

    -- Every reference dropped before closing, or the next close hangs.
    controls = nil plugin = nil track = nil tracks = nil
elseif mode == "reopen" then
    if not load_session (dir, name) then fail ("cannot load the session") end
    ARDOUR.LuaAPI.usleep (300000)
    export ("second")
else
    fail ("KESTRANI_ARDOUR_MODE must be create or reopen")
end

collectgarbage ()
close_session ()
print ("ok")
