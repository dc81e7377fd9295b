.* created by VIRLO V1.1
:userdoc.
:title.Filelist of  Test
:h1.Test
:p.
:lines align=left.
:font facename=Courier size=10x10.
:elines.

:h1.VIRLO
:p.
:lines align=center.
:p.

this document has been created by
:font facename=Helv size=24x18.

VIRLO Version 1.1
:font facename=default.

a converter of mailbox file lists into online documents
:elines.

:font facename=Courier size=10x10.
:lines align=left.
:p.

Questions about the files listed here&colon. please ask the sysop
of the system that published this list.
:font facename=default.
:p.
:elines.


:h1._group undefined
:p.Group: _group undefined
:p.2 Areas
:sl compact.
:li.   Alpha
:li.   Beta
:esl.
:h2.Alpha
:p.
:hp2. Group&colon. _group undefined,  Name&colon. Alpha:ehp2.
:i1.Alpha  {_group undefined}
:lines align=left.
:font facename=Courier size=10x10.
== Area&colon. Alpha
:elines.
:font facename=default.
:dl break=fit tsize=28.
:dt.LONG.TXT         1
:dd.llllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllllll mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm
:dt.
:dd.mmm
:edl.

:h2.Beta
:p.
:hp2. Group&colon. _group undefined,  Name&colon. Beta:ehp2.
:i1.Beta  {_group undefined}
:lines align=left.
:font facename=Courier size=10x10.
== Area&colon. Beta
:elines.
:font facename=default.
:dl break=fit tsize=28.
:dt.COLONS.TXT       2